#pragma once
// The cellular automaton that smooths a 0/1 grid: in one pass every cell (the outer ring
// included) becomes 1 when the sum over its 3 x 3 block, itself included and clipped to the
// grid, is strictly above flipThreshold, else 0; all cells of a pass read the grid as it was
// before the pass. A settings object kept inside its owner.
//
// Grids of 0s and 1s are smoothed 64 cells at a time on packed bits; any other value makes
// the first pass run cell by cell on the ints (its result is 0s and 1s again).
#include "generation/CellGrid.h"

namespace Gridwright {

struct CellularAutomata {
  int flipThreshold = 4;  // 0..8 in the editor
  int passesToApply = 3;  // 1..16 in the editor; 0 or less leaves the grid unchanged

  // passesToApply passes on the caller's grid; logs "CellularAutomata finished in: " and the
  // elapsed milliseconds. Once a pass leaves the grid as it was, or gives back the grid of two
  // passes before, the rest are not computed (they would repeat it), so the result is that of
  // every pass at the cost of the passes up to the repeat. Returns the passes it computed.
  int Apply(CellGrid& grid) const;
  // One pass.
  void ResolvePass(CellGrid& grid) const;
  // The clipped 3 x 3 block sum around (posX, posY).
  static int CountNeighbours(int posX, int posY, const CellGrid& grid);

  // After an edit in the editor: flipThreshold back inside 0..8 and passesToApply inside 1..16.
  // Code may set values outside the ranges; only edits are limited.
  void KeepInEditorRanges();

 private:
  int RunPasses(CellGrid& grid, int passes) const;
};

}  // namespace Gridwright
