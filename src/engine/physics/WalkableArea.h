#pragma once
// The ground of an island as the character motor sees it: a grid of square cells at one ground
// height. Cells are indexed [x, y], x along world X and y along world Z, stored x-major
// (cells[x * height + y]) like the generators' grids, so an island's cells feed it unchanged.
// A cell value other than 0 is land (the island's tiles are placed on the same cells); 0 and
// everything outside the grid are water.
//
// Cell (x, y) is the square of side `cellSize` centred on the world point
// (origin.x + x * cellSize, groundHeight, origin.y + y * cellSize); `origin` is a 2D vector
// (world X, world Z). A point on the border of two cells belongs to the one with the higher
// index. Defaults: no cells, cell size 1, origin (0, 0), ground height 0.
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

struct CellIndex {
  int x = 0;
  int y = 0;
  friend constexpr bool operator==(CellIndex, CellIndex) = default;
};

class WalkableArea {
 public:
  WalkableArea() = default;
  // `cells` holds width * height values in x-major order; a list of another length, a negative
  // size or a cell size that is not positive is a programming error.
  WalkableArea(int width, int height, std::vector<int> cells, float cellSize = 1.0f,
               Vector2 origin = {}, float groundHeight = 0.0f);
  // Every cell land.
  static WalkableArea Filled(int width, int height, float cellSize = 1.0f, Vector2 origin = {},
                             float groundHeight = 0.0f);

  int Width() const { return width; }
  int Height() const { return height; }
  float CellSize() const { return cellSize; }
  Vector2 Origin() const { return origin; }
  float GroundHeight() const { return groundHeight; }

  bool Contains(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }
  // False outside the grid.
  bool IsLand(int x, int y) const;
  bool IsLand(CellIndex cell) const { return IsLand(cell.x, cell.y); }
  // Outside the grid is a programming error.
  void SetCell(int x, int y, int value);

  // The cell whose square holds the world point (its y is ignored); may lie outside the grid.
  CellIndex CellAt(Vector3 world) const;
  bool IsLandAt(Vector3 world) const { return IsLand(CellAt(world)); }
  // World centre of a cell, at ground height.
  Vector3 CellCenter(int x, int y) const;
  // World (X, Z) corners of a cell's square.
  Vector2 CellMin(int x, int y) const;
  Vector2 CellMax(int x, int y) const;

 private:
  int width = 0;
  int height = 0;
  std::vector<int> cells;
  float cellSize = 1.0f;
  Vector2 origin;
  float groundHeight = 0.0f;
};

}  // namespace Engine
