// The largest rectangle of land in a grid: where the level scatters its spots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generation/LargestRectangle.h"

namespace {

using Engine::Rect;

// Rows given top line first as y = 0, '#' for land.
Gridwright::CellGrid Grid(const std::vector<std::string>& rows) {
  Gridwright::CellGrid cells(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 0; y < cells.Height(); ++y)
    for (int x = 0; x < cells.Width(); ++x) cells(x, y) = rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#';
  return cells;
}

TEST(LargestRectangle, FindsTheBiggestBlockOfLand) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    Rect expected;  // x, y, width, height in cells
  };
  const Case cases[] = {
      {"no land", {"...", "..."}, Rect()},
      {"all land", {"####", "####", "####"}, Rect(0, 0, 4, 3)},
      {"one cell", {"...", ".#.", "..."}, Rect(1, 1, 1, 1)},
      {"a wide strip beats a tall one", {"#.....", "#.....", "#.####", "#....."}, Rect(2, 2, 4, 1)},
      {"a block inside a ragged island", {"..##..", ".####.", "######", ".####.", "..#..."}, Rect(1, 1, 4, 3)},
      {"equal areas: the first found", {"##.##", "##.##"}, Rect(0, 0, 2, 2)},
  };
  for (const Case& c : cases) EXPECT_EQ(Gridwright::LargestRectangle(Grid(c.rows)), c.expected) << c.name;
}

TEST(LargestRectangle, CountsOnlyTheValueAskedFor) {
  const Gridwright::CellGrid cells = Grid({"##..", "##..", "...."});
  EXPECT_EQ(Gridwright::LargestRectangle(cells, 0), Rect(2, 0, 2, 3));
  EXPECT_EQ(Gridwright::LargestRectangle(cells, 1), Rect(0, 0, 2, 2));
}

}  // namespace
