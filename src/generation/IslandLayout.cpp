/*
 * Turns a seed into a land and water grid and picks a tile shape and angle for each land cell.
 * GenerateIslandCells fills the grid with noise and then smooths it; PlaceIslandTiles packs each
 * land cell's neighbours into a 4-bit code and looks that up in TileTable.
 * GetNeighbourConfiguration and ChooseTile do the same for a single cell, so the bit values must
 * agree between both paths and the table.
 */
#include "generation/IslandLayout.h"

#include <array>
#include <chrono>

#include "engine/core/Log.h"
#include "generation/XorShift32.h"

namespace Gridwright {
namespace {

// Indexed by neighbour code. Each 90 degrees moves a land side from +y to +x to -y to -x: the
// corner with land at +x, +y has angle 0 (code 12), so land at +x, -y needs 90 (code 6).
constexpr std::array<TileChoice, 16> TileTable = {{
    {TileKind::Full, 0},        // 0: no land neighbour
    {TileKind::Full, 0},        // 1: -x
    {TileKind::Full, 0},        // 2: -y
    {TileKind::Corner, 180},    // 3: -x, -y
    {TileKind::Full, 0},        // 4: +x
    {TileKind::Full, 0},        // 5: -x, +x
    {TileKind::Corner, 90},     // 6: -y, +x
    {TileKind::Straight, 180},  // 7: -x, -y, +x
    {TileKind::Full, 0},        // 8: +y
    {TileKind::Corner, 270},    // 9: -x, +y
    {TileKind::Full, 0},        // 10: -y, +y
    {TileKind::Straight, 270},  // 11: -x, -y, +y (270, not 90: the water side faces +x)
    {TileKind::Corner, 0},      // 12: +x, +y
    {TileKind::Straight, 0},    // 13: -x, +x, +y
    {TileKind::Straight, 90},   // 14: -y, +x, +y (90, not 270: the water side faces -x)
    {TileKind::Full, 0},        // 15: all four
}};

}  // namespace

const char* TileKindName(TileKind kind) {
  switch (kind) {
    case TileKind::Full: return "full";
    case TileKind::Straight: return "straight";
    case TileKind::Corner: return "corner";
  }
  return "full";
}

CellGrid GenerateIslandCells(const IslandData& data, uint32_t seed) {
  Delvon::XorShift32 rng = Delvon::XorShift32::FromSeed(seed);
  Engine::Log::Info("Starting Generation...");
  const auto start = std::chrono::steady_clock::now();
  CellGrid cells = data.GetNoise(rng);
  data.automata.Apply(cells);
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - start);
  Engine::Log::Info("Generation finished in: {0}", static_cast<long long>(elapsed.count()));
  return cells;
}

int GetNeighbourConfiguration(const CellGrid& cells, int x, int y) {
  int code = 0;
  // Contains comes first so that a cell off the grid is never read. Land at -x and -y gives 1 | 2
  // = 3.
  if (cells.Contains(x - 1, y) && cells(x - 1, y) == 1) code |= 1;
  if (cells.Contains(x, y - 1) && cells(x, y - 1) == 1) code |= 2;
  if (cells.Contains(x + 1, y) && cells(x + 1, y) == 1) code |= 4;
  if (cells.Contains(x, y + 1) && cells(x, y + 1) == 1) code |= 8;
  return code;
}

std::optional<TileChoice> ChooseTile(int configuration) {
  // Checked before the cast, which would turn a negative code into a huge index.
  if (configuration < 0 || configuration > 15) return std::nullopt;
  return TileTable[static_cast<size_t>(configuration)];
}

void PlaceIslandTiles(const CellGrid& cells, std::vector<TilePlacement>& placements) {
  placements.clear();
  placements.reserve(cells.Size() - cells.Count(0));
  const int width = cells.Width();
  const int height = cells.Height();
  const int* values = cells.Data();
  const size_t h = static_cast<size_t>(height);
  for (int x = 0; x < width; ++x) {
    // Cells with the same x lie together in y order, so the neighbours in x are h entries away.
    const int* line = values + cells.Index(x, 0);
    for (int y = 0; y < height; ++y) {
      if (line[y] == 0) continue;
      // The neighbour code read straight from the line and its two neighbours.
      int code = 0;
      // Signed arithmetic, because the offset is negative: with h = 5 and y = 2 it is -3, which is
      // (x - 1, 2).
      if (x > 0 && line[static_cast<std::ptrdiff_t>(y) - static_cast<std::ptrdiff_t>(h)] == 1) {
        code |= 1;
      }
      if (y > 0 && line[y - 1] == 1) code |= 2;
      if (x + 1 < width && line[static_cast<size_t>(y) + h] == 1) code |= 4;
      if (y + 1 < height && line[y + 1] == 1) code |= 8;
      // Four bits cannot exceed 15, so no range check is needed here.
      const TileChoice& tile = TileTable[static_cast<size_t>(code)];
      placements.push_back({x, y, tile.kind, tile.angle});
    }
  }
}

std::vector<TilePlacement> PlaceIslandTiles(const CellGrid& cells) {
  std::vector<TilePlacement> placements;
  PlaceIslandTiles(cells, placements);
  return placements;
}

}  // namespace Gridwright
