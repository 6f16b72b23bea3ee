/*
 * Checks the cave pipeline on small hand-drawn grids and on whole generated caves. The drawn grids
 * pin how small areas are found, filled and logged, so expected results can be read off the
 * picture. A full build is compared with the same stages run by hand from the same seed, then the
 * conversion from a random float to a seed is checked at its limits. Each log capture is created
 * before the call it observes.
 */
#include "generation/CaveBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

using Gridwright::CellGrid;

// Rows of text, row k is y = k; '#' = 1, '.' = 0, digits as they are.
CellGrid FromRows(const std::vector<std::string>& rows) {
  // The first row sets the width, so there must be at least one row and no row may be shorter than
  // it.
  CellGrid grid(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 0; y < grid.Height(); ++y) {
    for (int x = 0; x < grid.Width(); ++x) {
      const char c = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
      grid(x, y) = c == '#' ? 1 : (c == '.' ? 0 : c - '0');
    }
  }
  return grid;
}

// The square has 4 cells, which is not below the minimum of 4, so it stays; the L has 3 and goes.
// The return value counts the filled areas, not cells.
TEST(RemoveSmallAreas, AreaOfExactlyTheMinimumSurvivesAndOneLessIsFilledAndLogged) {
  CellGrid cells = FromRows({
      "..........",
      ".##.......",
      ".##.......",
      ".......#..",
      "......##..",
      "..........",
  });
  Engine::LogCapture capture;
  EXPECT_EQ(Gridwright::RemoveSmallAreas(cells, 4), 1);
  EXPECT_EQ(cells, FromRows({
                       "..........",
                       ".##.......",
                       ".##.......",
                       "..........",
                       "..........",
                       "..........",
                   }));
  // The L is found from (6, 4) (x outer, y inner) and taken in the order (6, 4), (7, 4),
  // (7, 3): the last one is named.
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].text, "Area is too small: (7, 3) | 3");
}

// (4, 3) and (5, 2) touch only at a corner, so they belong to two areas. Start cells are searched
// column by column, which gives the log order x = 1, 2, 5.
TEST(RemoveSmallAreas, SingleCellsAndBreadthFirstOrderOfTheLastCell) {
  CellGrid cells = FromRows({
      ".......",
      ".#...#.",
      ".....#.",
      "..###..",
      ".......",
  });
  Engine::LogCapture capture;
  EXPECT_EQ(Gridwright::RemoveSmallAreas(cells, 4), 3);
  EXPECT_EQ(cells.Count(1), 0u);
  const std::vector<std::string> expected = {"Area is too small: (1, 1) | 1",
                                             "Area is too small: (4, 3) | 3",
                                             "Area is too small: (5, 2) | 2"};
  EXPECT_EQ(capture.Texts(Engine::LogLevel::Info), expected);
}

// Had the 1 at (2, 1) and the 2 at (3, 1) joined, their area would have 2 cells and survive.
TEST(RemoveSmallAreas, NeighboursCountOnlyWhenOneAndTheGridEdgesAreSolid) {
  // The 2 starts an area of its own but is never entered from its neighbour; the area on the
  // first column is read without leaving the grid; the cell on the last column is never a
  // start cell and nothing reaches it.
  CellGrid cells = FromRows({
      "#.....",
      "#.#2.#",
      "......",
  });
  Engine::LogCapture capture;
  EXPECT_EQ(Gridwright::RemoveSmallAreas(cells, 2), 2);
  EXPECT_EQ(cells, FromRows({
                       "#.....",
                       "#....#",
                       "......",
                   }));
  const std::vector<std::string> expected = {"Area is too small: (2, 1) | 1",
                                             "Area is too small: (3, 1) | 1"};
  EXPECT_EQ(capture.Texts(Engine::LogLevel::Info), expected);
}

TEST(RemoveSmallAreas, MinimumOfZeroOrOneKeepsEverything) {
  const CellGrid start = FromRows({".....", ".#.#.", ".....", "..#..", "....."});
  for (int minimum : {0, 1}) {
    CellGrid cells = start;
    Engine::LogCapture capture;
    EXPECT_EQ(Gridwright::RemoveSmallAreas(cells, minimum), 0);
    EXPECT_EQ(cells, start);
    EXPECT_TRUE(capture.Lines().empty());
  }
}

TEST(BuildCave, SameSeedSameCaveAndTheLogLinesInOrder) {
  Gridwright::WhiteNoise noise;
  noise.onChance = 0.55f;
  const Gridwright::CellularAutomata automata{4, 3};
  Engine::LogCapture capture;
  const CellGrid first = Gridwright::BuildCave(48, 32, 991u, noise, automata, 6);
  // Copied before the capture is cleared, since the two builds below log lines of their own.
  const std::vector<Engine::LogLine> lines = capture.Lines();
  capture.Clear();
  EXPECT_EQ(Gridwright::BuildCave(48, 32, 991u, noise, automata, 6), first);
  EXPECT_NE(Gridwright::BuildCave(48, 32, 992u, noise, automata, 6), first);

  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines.front().text, "Starting Generation...");
  EXPECT_EQ(lines[1].text.rfind("WhiteNoise done in: ", 0), 0u);
  EXPECT_EQ(lines[2].text.rfind("CellularAutomata finished in: ", 0), 0u);
  const std::string last = lines.back().text;
  const std::string prefix = "Generation finished in: ";
  // Must hold before the next check, which starts reading just past the prefix.
  ASSERT_EQ(last.rfind(prefix, 0), 0u);
  EXPECT_EQ(last.find_first_not_of("0123456789", prefix.size()), std::string::npos) << last;
  // Lines between the three leading ones and the last are optional: with exactly 4 lines the loop
  // does not run.
  for (size_t i = 3; i + 1 < lines.size(); ++i) {
    EXPECT_EQ(lines[i].text.rfind("Area is too small: ", 0), 0u);
  }

  // What the cave is made of: the noise of the created state, smoothed, cleaned.
  Delvon::XorShift32 random = Delvon::XorShift32::FromSeed(991u);
  CellGrid expected = noise.GetNoise(48, 32, random);
  automata.Apply(expected);
  Gridwright::RemoveSmallAreas(expected, 6);
  EXPECT_EQ(first, expected);
}

// 0.25 * 2^32 is 2^30. 1.0 would give 2^32, one more than 32 bits hold, so it becomes the maximum.
// 0.99999994f is 1 - 2^-24, the largest float below 1, and gives 2^32 - 256 = 4294967040.
TEST(SeedFromRandomValue, ScalesByTwoToThe32AndSaturates) {
  EXPECT_EQ(Gridwright::SeedFromRandomValue(0.0f), 0u);
  EXPECT_EQ(Gridwright::SeedFromRandomValue(0.25f), 1u << 30);
  EXPECT_EQ(Gridwright::SeedFromRandomValue(0.5f), 1u << 31);
  EXPECT_EQ(Gridwright::SeedFromRandomValue(1.0f), UINT32_MAX);
  EXPECT_EQ(Gridwright::SeedFromRandomValue(0.99999994f), 4294967040u);
}

}  // namespace
