#pragma once
// The grid work of the island tile generator, free of scene nodes: the land/water grid of an
// IslandData and the tile to place on each land cell. The island component turns each
// placement into a copy of its prototype at world (2x, 0, 2y) turned by (0, angle, 0).
#include <cstdint>
#include <optional>
#include <vector>

#include "generation/CellGrid.h"
#include "generation/IslandData.h"

namespace Gridwright {

enum class TileKind { Full, Straight, Corner };

// "full", "straight", "corner".
const char* TileKindName(TileKind kind);

struct TileChoice {
  TileKind kind;
  int angle;  // degrees about the vertical axis; positive turns +Z toward +X

  friend bool operator==(const TileChoice&, const TileChoice&) = default;
};

struct TilePlacement {
  int x;
  int y;
  TileKind kind;
  int angle;

  friend bool operator==(const TilePlacement&, const TilePlacement&) = default;
};

// Logs "Starting Generation...", fills the grid with data.GetNoise from the xorshift32 state
// created from `seed`, smooths it with data.automata, and logs "Generation finished in: " and
// the elapsed whole milliseconds. 1 = land, 0 = water.
CellGrid GenerateIslandCells(const IslandData& data, uint32_t seed);

// The 4-bit code of a cell's land neighbours: bit 0 (1) for (x - 1, y), bit 1 (2) for
// (x, y - 1), bit 2 (4) for (x + 1, y), bit 3 (8) for (x, y + 1); a neighbour counts when it
// is on the grid and its value equals 1.
int GetNeighbourConfiguration(const CellGrid& cells, int x, int y);

// The tile for a code: a corner where two adjacent sides are water, a straight edge where one
// side is, a full piece otherwise (no land side, one, two opposite, or all four). Codes outside
// 0..15 choose nothing.
std::optional<TileChoice> ChooseTile(int configuration);

// One placement per cell whose value is not 0, for x outer and y inner; the list is cleared
// first.
void PlaceIslandTiles(const CellGrid& cells, std::vector<TilePlacement>& placements);
std::vector<TilePlacement> PlaceIslandTiles(const CellGrid& cells);

}  // namespace Gridwright
