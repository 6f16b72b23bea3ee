#pragma once
// The grid of the generators: a two-dimensional int array indexed [x, y], x along world X and
// y along world Z; 1 = land or floor, 0 = water or wall. Stored with y contiguous
// ([x * height + y]), so loops with x outer and y inner walk memory in order.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Assert.h"

namespace Gridwright {

// A cell position on a grid (a 2D integer vector).
struct GridPosition {
  int x = 0;
  int y = 0;

  friend constexpr GridPosition operator+(GridPosition a, GridPosition b) {
    return {a.x + b.x, a.y + b.y};
  }
  friend constexpr bool operator==(GridPosition, GridPosition) = default;
  // "(x, y)", the usual text form of a 2D integer vector.
  std::string ToString() const;
};

// Log and Format arguments print as ToString() does.
void FormatValue(std::string& out, const GridPosition& position, std::string_view formatString);

class CellGrid {
 public:
  CellGrid() = default;
  // All cells `fill`; a negative width or height is taken as 0.
  CellGrid(int width, int height, int fill = 0);

  int Width() const { return width; }
  int Height() const { return height; }
  size_t Size() const { return values.size(); }
  bool Contains(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }
  bool Contains(GridPosition p) const { return Contains(p.x, p.y); }

  int& operator()(int x, int y) {
    DELVON_ASSERT(Contains(x, y), "grid cell out of range");
    return values[Index(x, y)];
  }
  int operator()(int x, int y) const {
    DELVON_ASSERT(Contains(x, y), "grid cell out of range");
    return values[Index(x, y)];
  }
  int& operator[](GridPosition p) { return (*this)(p.x, p.y); }
  int operator[](GridPosition p) const { return (*this)(p.x, p.y); }
  // 0 outside the grid.
  int ValueOr0(int x, int y) const { return Contains(x, y) ? values[Index(x, y)] : 0; }

  size_t Index(int x, int y) const {
    return static_cast<size_t>(x) * static_cast<size_t>(height) + static_cast<size_t>(y);
  }
  int* Data() { return values.data(); }
  const int* Data() const { return values.data(); }
  void Fill(int value);
  // Number of cells holding `value`.
  size_t Count(int value) const;

  friend bool operator==(const CellGrid&, const CellGrid&) = default;

 private:
  int width = 0;
  int height = 0;
  std::vector<int> values;
};

// Appends, in this order, (x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1), each only when it
// lies on the grid and its value equals 1.
void GetNeighbouringFloors(const CellGrid& grid, GridPosition position,
                           std::vector<GridPosition>& neighbours);

}  // namespace Gridwright
