/*
 * Implements the grid's storage in one flat vector, the text form of positions and the search for
 * open neighbours.
 */
#include "generation/CellGrid.h"

#include <algorithm>

namespace Gridwright {

std::string GridPosition::ToString() const {
  std::string text = "(";
  text.append(std::to_string(x)).append(", ").append(std::to_string(y)).append(")");
  return text;
}

void FormatValue(std::string& out, const GridPosition& position, std::string_view) {
  out += position.ToString();
}

// `values` is sized from the clamped members, not the parameters they share names with: (-3, 5)
// gives no cells, where a raw -3 would convert to a huge size. This relies on `values` being
// declared last.
CellGrid::CellGrid(int width, int height, int fill)
    : width(std::max(width, 0)),
      height(std::max(height, 0)),
      values(static_cast<size_t>(this->width) * static_cast<size_t>(this->height), fill) {}

void CellGrid::Fill(int value) { std::fill(values.begin(), values.end(), value); }

size_t CellGrid::Count(int value) const {
  return static_cast<size_t>(std::count(values.begin(), values.end(), value));
}

void GetNeighbouringFloors(const CellGrid& grid, GridPosition position,
                           std::vector<GridPosition>& neighbours) {
  const GridPosition around[4] = {{position.x - 1, position.y},
                                  {position.x + 1, position.y},
                                  {position.x, position.y - 1},
                                  {position.x, position.y + 1}};
  for (const GridPosition& p : around) {
    // Contains must come first, since reading a cell asserts its range; at (0, 0) two of the four
    // candidates drop out here. Results are added to whatever `neighbours` already holds.
    if (grid.Contains(p) && grid[p] == 1) neighbours.push_back(p);
  }
}

}  // namespace Gridwright
