#include "generation/MazeCarver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <deque>
#include <random>
#include <set>
#include <utility>

#include "engine/core/Log.h"

namespace {

using Gridwright::CellGrid;
using Gridwright::GridPosition;
using Gridwright::MazeCarver;
using Gridwright::MazeLook;
using Gridwright::MazePaint;
using Gridwright::MazePhase;
using Gridwright::MazeSettings;

// Scripted draws first; after the script, a fixed engine (or fixed answers when none is set).
class TestRandom : public Gridwright::MazeRandom {
 public:
  explicit TestRandom(uint32_t seed = 0) : engine(seed), seeded(seed != 0) {}

  std::deque<float> values;
  std::deque<int> ranges;
  std::vector<std::pair<int, int>> rangeCalls;

  float Value() override {
    if (!values.empty()) {
      const float v = values.front();
      values.pop_front();
      return v;
    }
    return seeded ? static_cast<float>(engine() >> 8) / 16777215.0f : 0.9f;
  }
  int Range(int minInclusive, int maxExclusive) override {
    rangeCalls.emplace_back(minInclusive, maxExclusive);
    if (!ranges.empty()) {
      const int v = ranges.front();
      ranges.pop_front();
      return v;
    }
    if (!seeded || maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(engine() % span));
  }

 private:
  std::mt19937 engine;
  bool seeded;
};

struct MazeRun {
  int frames = 0;
  std::vector<MazePaint> paints;
  std::vector<int> areaIndices;
};

MazeRun RunToEnd(MazeCarver& carver) {
  MazeRun run;
  bool more = true;
  while (more) {
    more = carver.Step();
    ++run.frames;
    for (const MazePaint& p : carver.Paints()) {
      run.paints.push_back(p);
      if (p.look == MazeLook::Area) run.areaIndices.push_back(p.areaIndex);
    }
  }
  return run;
}

int CountLook(const MazeRun& run, MazeLook look) {
  return static_cast<int>(std::count_if(run.paints.begin(), run.paints.end(),
                                        [look](const MazePaint& p) { return p.look == look; }));
}

TEST(MazeCarver, SetUpDrawsTheStartAndDirectionThenTheStartCellBecomesFloor) {
  MazeSettings settings;
  settings.width = 12;
  settings.height = 9;
  settings.randomSeed = true;
  TestRandom random;
  random.ranges = {-17, 4, 6};   // seed, start x, start y
  random.values = {0.7f, 0.2f};  // along x, positive
  Engine::LogCapture capture;
  MazeCarver carver(settings, random);

  EXPECT_TRUE(carver.Step());
  EXPECT_EQ(carver.Seed(), -17);
  EXPECT_EQ(random.rangeCalls,
            (std::vector<std::pair<int, int>>{{INT_MIN, INT_MAX}, {1, 11}, {1, 8}}));
  EXPECT_EQ(carver.Start(), (GridPosition{4, 6}));
  EXPECT_EQ(carver.Direction(), (GridPosition{1, 0}));
  EXPECT_EQ(carver.Cells().Count(1), 0u);
  EXPECT_EQ(capture.Texts(Engine::LogLevel::Info), std::vector<std::string>{"(1, 0)"});

  EXPECT_TRUE(carver.Step());
  EXPECT_EQ(carver.Cells()(4, 6), 1);
  EXPECT_EQ(carver.FloorTiles(), 1);
  ASSERT_FALSE(carver.Paints().empty());
  EXPECT_EQ(carver.Paints()[0].position, (GridPosition{4, 6}));
  EXPECT_EQ(carver.Paints()[0].look, MazeLook::Floor);
  EXPECT_EQ(CountLook({0, carver.Paints(), {}}, MazeLook::Visited), 4);
}

TEST(MazeCarver, DirectionDrawsPickAxisAndSign) {
  struct Case {
    float a;
    float b;
    GridPosition direction;
  };
  const Case cases[] = {{0.51f, 0.51f, {-1, 0}}, {0.51f, 0.5f, {1, 0}},
                        {0.5f, 0.51f, {0, -1}},  {0.5f, 0.5f, {0, 1}}};
  for (const Case& c : cases) {
    TestRandom random;
    random.values = {c.a, c.b};
    MazeSettings settings;
    settings.randomSeed = false;
    MazeCarver carver(settings, random);
    Engine::LogCapture quiet;
    carver.Step();
    EXPECT_EQ(carver.Direction(), c.direction);
    EXPECT_EQ(carver.Seed(), 423798);
  }
}

TEST(MazeCarver, SmallMazeFrameByFrameWithAMissedAndAHitWallKill) {
  // 4 x 4: the digger carves (1, 1), (2, 1) and (2, 2), then backtracks through every queued
  // wall; (1, 2) is left with two floor neighbours and stays a wall until the second kill.
  MazeSettings settings;
  settings.width = 4;
  settings.height = 4;
  settings.randomSeed = false;
  settings.maxWallsToKill = 2;
  settings.areaColorCount = 4;
  TestRandom random;  // unscripted values keep going straight
  random.ranges = {1, 1, /* kills */ 1, 1, 1, 2};
  random.values = {0.7f, 0.2f};
  Engine::LogCapture capture;
  MazeCarver carver(settings, random);

  EXPECT_TRUE(carver.Step());  // set-up
  int carvingFrames = 0;
  while (carver.Phase() == MazePhase::Carving) {
    EXPECT_TRUE(carver.Step());
    ++carvingFrames;
  }
  EXPECT_EQ(carvingFrames, 12);
  // The last carving frame went on to the kills: the miss on floor took no frame, the hit on
  // (1, 2) ended it.
  EXPECT_EQ(carver.Phase(), MazePhase::WallKilling);
  EXPECT_EQ(carver.WallKillAttempts(), 2);
  ASSERT_EQ(carver.Paints().size(), 1u);
  EXPECT_EQ(carver.Paints()[0].position, (GridPosition{1, 2}));
  EXPECT_EQ(carver.Paints()[0].look, MazeLook::KilledWall);
  EXPECT_EQ(carver.FloorTiles(), 4);
  // One direction line for the set-up and each carving frame but the last.
  EXPECT_EQ(capture.Count("(1, 0)"), 12);

  EXPECT_TRUE(carver.Step());  // attempts used up: colouring set up, waiting
  EXPECT_EQ(carver.Phase(), MazePhase::Colouring);
  EXPECT_TRUE(carver.Paints().empty());

  std::vector<std::pair<GridPosition, int>> coloured;
  bool more = true;
  while (more) {
    more = carver.Step();
    ASSERT_EQ(carver.Paints().size(), 1u);
    coloured.emplace_back(carver.Paints()[0].position, carver.Paints()[0].areaIndex);
  }
  const std::vector<std::pair<GridPosition, int>> expected = {
      {{1, 1}, 1}, {{2, 1}, 2}, {{1, 2}, 3}, {{2, 2}, 3}};
  EXPECT_EQ(coloured, expected);
  EXPECT_EQ(carver.Coloured(), carver.FloorTiles());
  EXPECT_EQ(capture.Count("DONE"), 1);
  EXPECT_EQ(carver.Phase(), MazePhase::Done);
  EXPECT_FALSE(carver.Step());

  CellGrid expectedCells(4, 4);
  expectedCells(1, 1) = expectedCells(2, 1) = expectedCells(2, 2) = expectedCells(1, 2) = 1;
  EXPECT_EQ(carver.Cells(), expectedCells);
}

TEST(MazeCarver, WithoutWallKillsColouringBeginsRightAfterCarvingAndTheLastCellGetsTheLastColour) {
  // 3 x 3: one inner cell. Coloured reaches floorTiles at once, which is past the gradient.
  MazeSettings settings;
  settings.width = 3;
  settings.height = 3;
  settings.randomSeed = false;
  settings.maxWallsToKill = 0;
  settings.areaColorCount = 5;
  TestRandom random;
  random.values = {0.2f, 0.2f};
  Engine::LogCapture quiet;
  MazeCarver carver(settings, random);
  carver.Step();
  while (carver.Phase() == MazePhase::Carving) carver.Step();
  EXPECT_EQ(carver.Phase(), MazePhase::Colouring);
  EXPECT_TRUE(carver.Paints().empty());  // the last carving frame only backtracked
  EXPECT_FALSE(carver.Step());
  ASSERT_EQ(carver.Paints().size(), 1u);
  EXPECT_EQ(carver.Paints()[0].position, (GridPosition{1, 1}));
  EXPECT_EQ(carver.Paints()[0].areaIndex, 4);
}

TEST(MazeCarver, RingIsNeverCarvedAndFloorTilesCountRepeatsAndKills) {
  bool sawRepeat = false;
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE(seed);
    MazeSettings settings;
    settings.width = 9 + static_cast<int>(seed % 7);
    settings.height = 7 + static_cast<int>(seed % 5);
    settings.maxWallsToKill = static_cast<int>(seed % 4) * 3;
    settings.areaColorCount = 6;
    TestRandom random(seed);
    Engine::LogCapture quiet;
    MazeCarver carver(settings, random);
    const MazeRun run = RunToEnd(carver);

    const Gridwright::CellGrid& cells = carver.Cells();
    for (int x = 0; x < cells.Width(); ++x) {
      for (int y = 0; y < cells.Height(); ++y) {
        if (x == 0 || y == 0 || x == cells.Width() - 1 || y == cells.Height() - 1) {
          ASSERT_EQ(cells(x, y), 0) << x << ", " << y;
        }
      }
    }
    const int floors = CountLook(run, MazeLook::Floor);
    const int kills = CountLook(run, MazeLook::KilledWall);
    EXPECT_EQ(carver.FloorTiles(), floors + kills);
    std::set<std::pair<int, int>> carved;
    for (const MazePaint& p : run.paints) {
      if (p.look == MazeLook::Floor) carved.insert({p.position.x, p.position.y});
    }
    if (static_cast<int>(carved.size()) < floors) sawRepeat = true;
    EXPECT_EQ(static_cast<int>(cells.Count(1)), static_cast<int>(carved.size()) + kills);

    // The colouring walks the gradient forward and never past its end.
    EXPECT_TRUE(std::is_sorted(run.areaIndices.begin(), run.areaIndices.end()));
    ASSERT_FALSE(run.areaIndices.empty());
    EXPECT_LE(run.areaIndices.back(), 5);
    EXPECT_EQ(static_cast<int>(run.areaIndices.size()), carver.Coloured());
    EXPECT_LE(carver.Coloured(), carver.FloorTiles());
  }
  EXPECT_TRUE(sawRepeat) << "no run carved a floor cell twice";
}

TEST(MazeCarver, CountNeighboursTakesOffMapAsFloor) {
  MazeSettings settings;
  settings.width = 5;
  settings.height = 5;
  settings.randomSeed = false;
  TestRandom random;
  random.ranges = {2, 2};
  random.values = {0.2f, 0.2f};
  Engine::LogCapture quiet;
  MazeCarver carver(settings, random);
  carver.Step();
  EXPECT_EQ(carver.CountNeighbours({0, 0}), 2);
  EXPECT_EQ(carver.CountNeighbours({2, 0}), 1);
  EXPECT_EQ(carver.CountNeighbours({2, 2}), 0);
  carver.Step();  // (2, 2) is floor now
  EXPECT_EQ(carver.CountNeighbours({2, 1}), 1);
  EXPECT_EQ(carver.CountNeighbours({1, 1}), 0);
  EXPECT_EQ(carver.CountNeighbours({4, 2}), 1);
}

// Where a wall-kill attempt can land: inner columns and rows, or column / row 1 alone on a map
// too narrow or too low for inner ones (the source's answer to an empty range).
bool CanBeAttempted(int x, int y, const MazeSettings& settings) {
  const bool column = settings.width >= 3 ? x >= 1 && x <= settings.width - 2 : x == 1;
  const bool row = settings.height >= 3 ? y >= 1 && y <= settings.height - 2 : y == 1;
  return column && row;
}

TEST(MazeCarver, WallKillingStopsOnceNoWallIsLeftWhereAttemptsLandAndTheRunIsTheSame) {
  const int sizes[][2] = {{5, 5}, {7, 4}, {12, 9}, {3, 3}, {2, 6}, {6, 2}, {2, 2}, {1, 5}, {1, 1}};
  for (const auto& size : sizes) {
    for (uint32_t seed : {3u, 8u}) {
      SCOPED_TRACE(testing::Message() << size[0] << " x " << size[1] << " seed " << seed);
      MazeSettings settings;
      settings.width = size[0];
      settings.height = size[1];
      settings.randomSeed = false;
      settings.areaColorCount = 5;
      settings.maxWallsToKill = INT_MAX;
      Engine::LogCapture quiet;
      TestRandom endless(seed);
      MazeCarver stopped(settings, endless);
      const MazeRun run = RunToEnd(stopped);
      // Far fewer attempts than asked for: every wall where one can land is gone.
      EXPECT_LT(stopped.WallKillAttempts(), 1000000);
      const CellGrid& cells = stopped.Cells();
      for (int x = 0; x < cells.Width(); ++x) {
        for (int y = 0; y < cells.Height(); ++y) {
          if (CanBeAttempted(x, y, settings)) {
            EXPECT_EQ(cells(x, y), 1) << x << ", " << y;
          }
        }
      }
      // Asked for exactly the attempts it made, the run is the same frame for frame: the
      // attempts it skipped could only have landed on floor.
      settings.maxWallsToKill = stopped.WallKillAttempts();
      TestRandom exact(seed);
      MazeCarver counted(settings, exact);
      const MazeRun expected = RunToEnd(counted);
      EXPECT_EQ(run.frames, expected.frames);
      ASSERT_EQ(run.paints.size(), expected.paints.size());
      for (size_t i = 0; i < run.paints.size(); ++i) {
        EXPECT_EQ(run.paints[i].position, expected.paints[i].position);
        EXPECT_EQ(run.paints[i].look, expected.paints[i].look);
        EXPECT_EQ(run.paints[i].areaIndex, expected.paints[i].areaIndex);
      }
      EXPECT_EQ(cells, counted.Cells());
      EXPECT_EQ(stopped.FloorTiles(), counted.FloorTiles());
      EXPECT_EQ(stopped.WallKillAttempts(), counted.WallKillAttempts());
    }
  }
}

TEST(MazeCarver, WallKillingGoesOnWhileAWallIsLeftWhereAttemptsLand) {
  // 4 x 4 with four inner cells: the carve leaves (1, 2) a wall; attempts that miss it on floor
  // are used up, and the one that hits it is the last.
  MazeSettings settings;
  settings.width = 4;
  settings.height = 4;
  settings.randomSeed = false;
  settings.maxWallsToKill = 1000;
  TestRandom random;
  random.ranges = {1, 1, /* kills */ 1, 1, 2, 2, 2, 1, 1, 2};
  random.values = {0.7f, 0.2f};
  Engine::LogCapture quiet;
  MazeCarver carver(settings, random);
  RunToEnd(carver);
  EXPECT_EQ(carver.WallKillAttempts(), 4);
  EXPECT_EQ(carver.Cells()(1, 2), 1);
  EXPECT_EQ(random.rangeCalls.size(), 2u + 2u * 4u);  // the start, then x and y per attempt
}

}  // namespace
