#pragma once
// The largest axis-aligned rectangle of cells holding one value (the largest stretch of land of
// an island, where its digging spots are scattered), found in one pass over the rows: a
// histogram of equal cells above each cell, and the largest rectangle under each row's
// histogram with a stack. O(width x height).
#include "engine/math/Rect.h"
#include "generation/CellGrid.h"

namespace Gridwright {

// In cell coordinates: x, y of the lowest corner cell, width and height in cells. Empty (all 0)
// when no cell holds `value`. On equal areas the first found wins (lowest top row, then the
// leftmost).
Engine::Rect LargestRectangle(const CellGrid& cells, int value = 1);

}  // namespace Gridwright
