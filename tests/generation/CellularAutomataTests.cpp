#include "generation/CellularAutomata.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "generation/WhiteNoise.h"

namespace {

using Gridwright::CellGrid;
using Gridwright::CellularAutomata;

// One pass written the plain way: every cell reads the old grid's clipped 3 x 3 block.
CellGrid ReferencePass(const CellGrid& grid, int threshold) {
  CellGrid next(grid.Width(), grid.Height());
  for (int x = 0; x < grid.Width(); ++x) {
    for (int y = 0; y < grid.Height(); ++y) {
      int sum = 0;
      for (int i = x - 1; i <= x + 1; ++i) {
        for (int j = y - 1; j <= y + 1; ++j) sum += grid.ValueOr0(i, j);
      }
      next(x, y) = sum > threshold ? 1 : 0;
    }
  }
  return next;
}

CellGrid RandomGrid(int width, int height, uint32_t seed, int density, int low = 0,
                    int high = 1) {
  std::mt19937 engine(seed);
  CellGrid grid(width, height);
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      if (static_cast<int>(engine() % 100) < density) {
        grid(x, y) = low + static_cast<int>(engine() % static_cast<uint32_t>(high - low + 1));
      }
    }
  }
  return grid;
}

TEST(CellularAutomata, PassesMatchThePlainPassOnEveryShapeAndThreshold) {
  // Heights around the 64-bit word edges, widths down to one line.
  const int sizes[][2] = {{1, 1}, {1, 70}, {70, 1}, {3, 64}, {5, 63}, {65, 129},
                          {200, 131}, {17, 128}, {2, 65}};
  Engine::LogCapture quiet;
  uint32_t seed = 1;
  for (const auto& size : sizes) {
    for (int threshold = -1; threshold <= 9; ++threshold) {
      for (int passes = 1; passes <= 3; ++passes) {
        SCOPED_TRACE(testing::Message() << size[0] << " x " << size[1] << " threshold "
                                        << threshold << " passes " << passes);
        const CellGrid start = RandomGrid(size[0], size[1], ++seed, 45 + 5 * passes);
        CellGrid expected = start;
        for (int i = 0; i < passes; ++i) expected = ReferencePass(expected, threshold);
        CellGrid grid = start;
        CellularAutomata{threshold, passes}.Apply(grid);
        ASSERT_EQ(grid, expected);
      }
    }
  }
}

TEST(CellularAutomata, ValuesOtherThanZeroAndOneAreSummedAsTheyAre) {
  Engine::LogCapture quiet;
  for (int threshold : {0, 4, 7}) {
    const CellGrid start = RandomGrid(37, 70, 100u + static_cast<uint32_t>(threshold), 60, -3, 5);
    CellGrid expected = ReferencePass(ReferencePass(start, threshold), threshold);
    CellGrid grid = start;
    CellularAutomata{threshold, 2}.Apply(grid);
    EXPECT_EQ(grid, expected);
  }
}

TEST(CellularAutomata, BlockCountEqualToTheThresholdGivesZeroAndOneMoreGivesOne) {
  // The cell at (2, 2) of a 5 x 5 grid with `ones` ones in its block, itself first.
  const int blockOrder[9][2] = {{2, 2}, {1, 1}, {3, 3}, {1, 3}, {3, 1},
                                {2, 1}, {1, 2}, {3, 2}, {2, 3}};
  for (int threshold = 0; threshold <= 8; ++threshold) {
    for (int ones : {threshold, threshold + 1}) {
      CellGrid grid(5, 5);
      for (int i = 0; i < ones; ++i) grid(blockOrder[i][0], blockOrder[i][1]) = 1;
      ASSERT_EQ(CellularAutomata::CountNeighbours(2, 2, grid), ones);
      CellularAutomata{threshold, 1}.ResolvePass(grid);
      EXPECT_EQ(grid(2, 2), ones > threshold ? 1 : 0) << "threshold " << threshold;
    }
  }
}

TEST(CellularAutomata, CountNeighboursIsClippedToTheGrid) {
  const CellGrid full(4, 3, 1);
  EXPECT_EQ(CellularAutomata::CountNeighbours(0, 0, full), 4);
  EXPECT_EQ(CellularAutomata::CountNeighbours(3, 1, full), 6);
  EXPECT_EQ(CellularAutomata::CountNeighbours(1, 1, full), 9);
  EXPECT_EQ(CellularAutomata::CountNeighbours(0, 0, CellGrid(1, 1, 1)), 1);
}

TEST(CellularAutomata, ZeroPassesReturnTheNoiseAndStillLog) {
  const CellGrid start = RandomGrid(30, 20, 9u, 50);
  for (int passes : {0, -2}) {
    CellGrid grid = start;
    Engine::LogCapture capture;
    CellularAutomata{4, passes}.Apply(grid);
    EXPECT_EQ(grid, start);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text.rfind("CellularAutomata finished in: ", 0), 0u);
  }
}

TEST(CellularAutomata, OuterRingStaysZeroFromThresholdThreeUp) {
  Engine::LogCapture quiet;
  Gridwright::WhiteNoise noise;
  noise.onChance = 0.9f;
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    for (int threshold = 2; threshold <= 8; ++threshold) {
      Delvon::XorShift32 random = Delvon::XorShift32::FromSeed(seed);
      CellGrid grid = noise.GetNoise(23, 67, random);
      CellularAutomata{threshold, 4}.Apply(grid);
      int ringOnes = 0;
      for (int x = 0; x < grid.Width(); ++x) {
        for (int y = 0; y < grid.Height(); ++y) {
          const bool ring = x == 0 || y == 0 || x == grid.Width() - 1 || y == grid.Height() - 1;
          if (ring) ringOnes += grid(x, y);
        }
      }
      if (threshold >= 3) {
        EXPECT_EQ(ringOnes, 0) << "threshold " << threshold;
      } else {
        EXPECT_GT(ringOnes, 0);  // below 3 a ring cell can turn on
      }
    }
  }
}

// Lines of three ones, apart from each other: with threshold 2 each turns from upright to
// level and back on every pass, as the middle cell of each side of a line sees all three ones.
CellGrid Blinkers(int width, int height) {
  CellGrid grid(width, height);
  for (int x = 2; x < width - 2; x += 5) {
    for (int y = 2; y < height - 2; y += 5) grid(x, y - 1) = grid(x, y) = grid(x, y + 1) = 1;
  }
  return grid;
}

TEST(CellularAutomata, AnyPassCountGivesThePlainPassesGridAndStopsOnceTheGridRepeats) {
  struct Case {
    const char* name;
    CellGrid start;
    int threshold;
    bool flips;  // ends flipping between two grids rather than settling on one
  };
  const Case cases[] = {
      {"noise", RandomGrid(41, 70, 5u, 50), 4, false},
      {"dense noise", RandomGrid(66, 33, 6u, 65), 5, false},
      {"sparse noise", RandomGrid(30, 30, 7u, 20), 2, false},
      {"blinkers", Blinkers(40, 29), 2, true},
      {"blinkers beside dust that goes and a square that stays", [] {
         CellGrid grid(50, 29);
         const CellGrid blinkers = Blinkers(40, 29);
         for (int x = 0; x < 40; ++x) {
           for (int y = 0; y < 29; ++y) grid(x, y) = blinkers(x, y);
         }
         for (int x : {44, 46, 48}) grid(x, 3) = grid(x, 9) = 1;
         grid(44, 20) = grid(45, 20) = grid(44, 21) = grid(45, 21) = 1;
         return grid;
       }(), 2, true},
      {"values other than 0 and 1", RandomGrid(37, 40, 8u, 60, -3, 5), 4, false},
      {"all open", CellGrid(20, 70, 1), -1, false},
      {"nothing opens", RandomGrid(20, 20, 9u, 50), 9, false},
  };
  // The plain passes far enough for every case to repeat itself; the parity of a pass count
  // then decides.
  constexpr int Far = 200;
  Engine::LogCapture quiet;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<CellGrid> plain{c.start};
    for (int i = 1; i <= Far + 2; ++i) plain.push_back(ReferencePass(plain.back(), c.threshold));
    ASSERT_EQ(plain[Far], plain[Far + 2]) << "the case never repeats";
    ASSERT_EQ(plain[Far] != plain[Far + 1], c.flips);
    for (int passes : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 37, Far - 1, Far, INT_MAX - 1, INT_MAX}) {
      SCOPED_TRACE(passes);
      CellGrid grid = c.start;
      const int computed = CellularAutomata{c.threshold, passes}.Apply(grid);
      EXPECT_EQ(grid, plain[passes <= Far ? passes : Far + passes % 2]);
      EXPECT_LE(computed, passes);
      EXPECT_LT(computed, Far) << "kept running passes that repeat a grid";
    }
  }
}

// The working bit grids are kept between calls, per thread: grids of other shapes after each
// other, the same shape again with other cells, and grids smoothed at the same time on two
// threads must each come out as the plain passes make them. The large one is written back with
// streaming stores (more than 4M cells, lines 16-byte aligned), the others with plain ones.
TEST(CellularAutomata, KeptWorkingGridsNeverLeakIntoTheNextCallOrAnotherThread) {
  Engine::LogCapture quiet;
  const auto check = [](const CellGrid& start, int threshold, int passes) {
    CellGrid expected = start;
    for (int i = 0; i < passes; ++i) expected = ReferencePass(expected, threshold);
    CellGrid grid = start;
    CellularAutomata{threshold, passes}.Apply(grid);
    return grid == expected;
  };
  // Tall enough for the streaming stores, and 4 cells past a 64-bit word.
  EXPECT_TRUE(check(RandomGrid(4, 1048580, 1u, 50), 4, 1)) << "4 x 1048580";
  const int shapes[][2] = {{9, 130}, {9, 130}, {130, 9}, {8, 64}, {8, 63}, {1, 1}, {9, 130}};
  uint32_t seed = 10;
  for (const auto& shape : shapes) {
    EXPECT_TRUE(check(RandomGrid(shape[0], shape[1], ++seed, 55), 4, 2))
        << shape[0] << " x " << shape[1] << " seed " << seed;
  }

  bool results[2] = {false, false};
  const auto run = [&](int which) {
    bool all = true;
    for (int i = 0; i < 20; ++i) {
      const int width = which == 0 ? 31 : 64, height = which == 0 ? 77 : 129;
      all = check(RandomGrid(width, height, 100u * static_cast<uint32_t>(which) + i, 50), 4,
                  1 + i % 3) && all;
    }
    results[which] = all;
  };
  std::thread other(run, 1);
  run(0);
  other.join();
  EXPECT_TRUE(results[0]);
  EXPECT_TRUE(results[1]);
}

}  // namespace
