#pragma once
// The grid work of a cellular cave run, free of scene nodes: the cave component creates its
// cubes, calls BuildCave and colours the cubes from the result.
#include <cstdint>

#include "generation/CellGrid.h"
#include "generation/CellularAutomata.h"
#include "generation/WhiteNoise.h"

namespace Gridwright {

// A freshly drawn seed from a global random value in [0, 1]: value * 2^32 as an unsigned
// 32-bit integer; 2^32 or more gives the largest unsigned value, 0 or less (or NaN) gives 0.
uint32_t SeedFromRandomValue(float value);

// Logs "Starting Generation...", fills a [width, height] grid with `noise` drawn from the
// xorshift32 state created from `seed`, smooths it with `automata`, fills open areas smaller
// than minAreaSize (RemoveSmallAreas), and logs "Generation finished in: " and the elapsed
// whole milliseconds. 1 = open floor, 0 = solid.
CellGrid BuildCave(int width, int height, uint32_t seed, const WhiteNoise& noise,
                   const CellularAutomata& automata, int minAreaSize);

// Fills in open areas with fewer than minAreaSize cells. Start cells are scanned for x from 0
// to width - 2 (outer) and y from 0 to height - 2 (inner), skipping 0 and cells already seen;
// an area grows breadth first over the four direct neighbours whose value is 1 (neighbours
// off the grid count as solid). A small area logs "Area is too small: (x, y) | count", with
// the last cell taken from the queue, and all its cells become 0. Linear in the cells.
// Returns the number of areas filled in.
int RemoveSmallAreas(CellGrid& cells, int minAreaSize);

}  // namespace Gridwright
