#include "generation/PoissonDiscSampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace Corvane::Distributions {
namespace {

// Four lanes with GCC's vector extensions; compiles to SSE on x86 and NEON on ARM.
typedef float Float4 __attribute__((vector_size(16)));
typedef int Int4 __attribute__((vector_size(16)));

constexpr float Empty = std::numeric_limits<float>::infinity();
constexpr int Padding = 2;

int CellCount(float extent, float cellSize, bool& fits) {
  const float cells = extent / cellSize;
  if (!(cells <= 1.0e9f)) {  // also NaN
    fits = false;
    return 0;
  }
  return cells > 0.0f ? static_cast<int>(std::ceil(cells)) : 0;
}

}  // namespace

PoissonDiscSampler::Parameters::Parameters(float objectRadius, int attemptsBeforeDiscard,
                                           std::vector<Engine::Vector2>& points,
                                           Engine::Vector2 regionSize)
    : ObjectRadius(objectRadius),
      CellSize(objectRadius / 1.4142135f),
      AttemptsBeforeDiscard(attemptsBeforeDiscard),
      RegionSize(regionSize),
      GridColumns(0),
      GridRows(0),
      GeneratedPoints(points) {
  bool fits = std::isfinite(objectRadius) && objectRadius > 0.0f;
  if (fits) {
    GridColumns = CellCount(regionSize.x, CellSize, fits);
    GridRows = CellCount(regionSize.y, CellSize, fits);
  }
  if (fits && int64_t{GridColumns} * GridRows > MaxGridCells) {
    Engine::Log::Error("PoissonDiscSampler: a {0} x {1} cell grid is too large", GridColumns,
                       GridRows);
    fits = false;
  }
  if (!fits) {
    GridColumns = 0;
    GridRows = 0;
    return;
  }
  usable = true;
  paddedRows = static_cast<size_t>(GridRows) + 2 * Padding;
  grid.assign(2 * (static_cast<size_t>(GridColumns) + 2 * Padding) * paddedRows, Empty);
}

std::optional<Engine::Vector2> PoissonDiscSampler::Parameters::GridCell(int column,
                                                                         int row) const {
  if (column < 0 || column >= GridColumns || row < 0 || row >= GridRows) return std::nullopt;
  const size_t cell = CellIndex(column, row);
  if (grid[cell] == Empty) return std::nullopt;
  return Engine::Vector2(grid[cell], grid[cell + 1]);
}

int PoissonDiscSampler::Parameters::ColumnOf(float x) const {
  return Engine::Mathf::Clamp(Engine::Mathf::SaturateToInt(x / CellSize), 0, GridColumns - 1);
}

int PoissonDiscSampler::Parameters::RowOf(float y) const {
  return Engine::Mathf::Clamp(Engine::Mathf::SaturateToInt(y / CellSize), 0, GridRows - 1);
}

void PoissonDiscSampler::Parameters::SetStartingPoint(Engine::Vector2 point) {
  SpawnPoints.PushBack(point);
}

void PoissonDiscSampler::Parameters::AddPoint(Engine::Vector2 point) {
  GeneratedPoints.push_back(point);
  SpawnPoints.PushBack(point);
  if (GridColumns == 0 || GridRows == 0) return;
  const size_t cell = CellIndex(ColumnOf(point.x), RowOf(point.y));
  grid[cell] = point.x;
  grid[cell + 1] = point.y;
}

// Defined ahead of its callers and always inlined: it is the candidate loop's main cost.
[[gnu::always_inline]] inline bool PoissonDiscSampler::SurroundingsAreClear(
    const Parameters& parameters, Engine::Vector2 point) {
  // Only called for points inside the region, so the cell is on the grid or, after rounding
  // right at the far edge, one past it; clamping then scans a superset of the same cells.
  const int column = std::min(static_cast<int>(point.x / parameters.CellSize),
                              parameters.GridColumns - 1);
  const int row = std::min(static_cast<int>(point.y / parameters.CellSize),
                           parameters.GridRows - 1);
  const float r2 = parameters.ObjectRadius * parameters.ObjectRadius;
  const Float4 p = {point.x, point.y, point.x, point.y};
  const Float4 limit = {r2, r2, r2, r2};
  const size_t lineStride = 2 * parameters.paddedRows;
  // dx * dx + dy * dy in both lanes of each pair, the same sum as a scalar test, compared with
  // r * r. The lanes swap with __builtin_shufflevector, which both GCC (from 12) and clang know.
  const auto closeIn = [&](const float* cells) {
    Float4 d;
    std::memcpy(&d, cells, sizeof d);
    d -= p;
    d *= d;
    d += __builtin_shufflevector(d, d, 1, 0, 3, 2);
    return d < limit;
  };

  // Nearly every candidate that fails has its close point in the 3 x 3 cells around its own,
  // so those are tested first, three cells a line in lanes 0-3 and 2-5 (the overlap is
  // harmless); the full block is read only when they are clear.
  const float* line = parameters.grid.data() + parameters.CellIndex(column - 1, row - 1);
  Int4 close = {0, 0, 0, 0};
  for (int i = 0; i < 3; ++i, line += lineStride) close |= closeIn(line) | closeIn(line + 2);
  if ((close[0] | close[1] | close[2] | close[3]) != 0) return false;

  // The block's first cell (column - 2, row - 2) in padded coordinates; five cells are ten
  // floats: lanes 0-3, 4-7 and 6-9.
  line = parameters.grid.data() + parameters.CellIndex(column - 2, row - 2);
  for (int i = 0; i < 5; ++i, line += lineStride) {
    close |= closeIn(line) | closeIn(line + 4) | closeIn(line + 6);
  }
  return (close[0] | close[1] | close[2] | close[3]) == 0;
}

void PoissonDiscSampler::GeneratePoints(float objectRadius, Engine::Vector2 regionSize,
                                        std::vector<Engine::Vector2>& points,
                                        Delvon::XorShift32& prng, int discardPointThreshold) {
  Parameters parameters(objectRadius, discardPointThreshold, points, regionSize);
  if (!parameters.Usable()) return;
  // The start only spawns: it is never tested against the region and never output.
  parameters.SetStartingPoint({regionSize.x * 0.5f, 3.0f});
  SpawnPointList& spawnPoints = parameters.SpawnPoints;
  while (!spawnPoints.Empty()) {
    const uint32_t index = prng.NextIndex(static_cast<uint32_t>(spawnPoints.Size()));
    const SpawnPointList::Slot slot = spawnPoints.Find(static_cast<int>(index));
    Engine::Vector2 candidate;
    if (TryFindValidPoint(parameters, spawnPoints.At(slot), prng, candidate)) {
      parameters.AddPoint(candidate);
    } else {
      spawnPoints.RemoveAt(slot);
    }
  }
}

bool PoissonDiscSampler::TryFindValidPoint(const Parameters& parameters, Engine::Vector2 centre,
                                           Delvon::XorShift32& prng, Engine::Vector2& found) {
  const float r = parameters.ObjectRadius;
  for (int attempt = 0; attempt < parameters.AttemptsBeforeDiscard; ++attempt) {
    const Engine::Vector2 direction = prng.NextDirection();
    const float distance = r + (2.0f * r - r) * prng.NextFloat();
    const Engine::Vector2 candidate = centre + direction * distance;
    if (PositionIsValid(parameters, candidate)) {
      found = candidate;
      return true;
    }
  }
  found = Engine::Vector2::Zero();
  return false;
}

bool PoissonDiscSampler::PositionIsValid(const Parameters& parameters, Engine::Vector2 point) {
  return IsInRegion(parameters, point) && SurroundingsAreClear(parameters, point);
}

bool PoissonDiscSampler::IsInRegion(const Parameters& parameters, Engine::Vector2 point) {
  return point.x >= 0.0f && point.x < parameters.RegionSize.x && point.y >= 0.0f &&
         point.y < parameters.RegionSize.y;
}

}  // namespace Corvane::Distributions
