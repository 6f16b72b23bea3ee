/*
 * Maps between world points and grid cells and answers which cells are land. The constructor
 * checks the three conditions the rest relies on: sizes that are not negative, one value for each
 * cell and a positive cell size to divide by. Lookups outside the grid read as water, while writes
 * there are asserted against.
 */
#include "engine/physics/WalkableArea.h"

#include <cstddef>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/math/Mathf.h"

namespace Engine {

WalkableArea::WalkableArea(int width, int height, std::vector<int> cells, float cellSize,
                           Vector2 origin, float groundHeight)
    : width(width),
      height(height),
      cells(std::move(cells)),
      cellSize(cellSize),
      origin(origin),
      groundHeight(groundHeight) {
  DELVON_ASSERT(width >= 0 && height >= 0, "walkable area size must not be negative");
  // The member is measured through this-> because the parameter of the same name has already been
  // moved from.
  DELVON_ASSERT(this->cells.size() == static_cast<size_t>(width) * static_cast<size_t>(height),
                "walkable area needs width * height cells");
  DELVON_ASSERT(cellSize > 0.0f, "walkable area cell size must be positive");
}

WalkableArea WalkableArea::Filled(int width, int height, float cellSize, Vector2 origin,
                                  float groundHeight) {
  // Negative sizes are clamped before the cast, which would otherwise wrap them to a huge count;
  // the constructor still receives the original sizes and asserts on them.
  const size_t count =
      static_cast<size_t>(Mathf::Max(width, 0)) * static_cast<size_t>(Mathf::Max(height, 0));
  return WalkableArea(width, height, std::vector<int>(count, 1), cellSize, origin, groundHeight);
}

bool WalkableArea::IsLand(int x, int y) const {
  if (!Contains(x, y)) return false;
  return cells[static_cast<size_t>(x) * static_cast<size_t>(height) + static_cast<size_t>(y)] != 0;
}

void WalkableArea::SetCell(int x, int y, int value) {
  DELVON_ASSERT(Contains(x, y), "walkable area cell out of range");
  cells[static_cast<size_t>(x) * static_cast<size_t>(height) + static_cast<size_t>(y)] = value;
}

// The added half is there because cells are centred on their points: with origin 0 and cell size
// 2, x = 0.9 gives 0.95 and cell 0, while x = 1 gives 1.0 and cell 1.
CellIndex WalkableArea::CellAt(Vector3 world) const {
  // Floor, not truncation: points just below the origin belong to cell -1, not 0.
  return {Mathf::FloorToInt((world.x - origin.x) / cellSize + 0.5f),
          Mathf::FloorToInt((world.z - origin.y) / cellSize + 0.5f)};
}

Vector3 WalkableArea::CellCenter(int x, int y) const {
  return {origin.x + static_cast<float>(x) * cellSize, groundHeight,
          origin.y + static_cast<float>(y) * cellSize};
}

Vector2 WalkableArea::CellMin(int x, int y) const {
  return {origin.x + (static_cast<float>(x) - 0.5f) * cellSize,
          origin.y + (static_cast<float>(y) - 0.5f) * cellSize};
}

Vector2 WalkableArea::CellMax(int x, int y) const {
  return {origin.x + (static_cast<float>(x) + 0.5f) * cellSize,
          origin.y + (static_cast<float>(y) + 0.5f) * cellSize};
}

}  // namespace Engine
