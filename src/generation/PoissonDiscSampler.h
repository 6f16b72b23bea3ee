#pragma once
// Poisson-disc point sampling: fills the rectangle [0, W) x [0, H) with points that are never
// closer to each other than a radius r, growing outward from a start point (W / 2, 3) with a
// background grid of cells of side r / sqrt(2), so that a cell holds at most one point.
//
// The caller owns the random state; every draw the sampler makes advances it. The output is
// appended to the caller's list in the order the points are accepted, and that sequence is the
// contract: the same state, radius, region and attempts always give the same points in the same
// order. Points already in the list stay and are not taken into account for the spacing.
//
// A radius that is not a positive finite number adds nothing; so does a region whose grid would
// need more than MaxGridCells cells (logged as an error).
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Vector2.h"
#include "generation/SpawnPointList.h"
#include "generation/XorShift32.h"

namespace Corvane::Distributions {

class PoissonDiscSampler {
 public:
  static constexpr int64_t MaxGridCells = int64_t{1} << 28;

  // The working record of one run.
  class Parameters {
   public:
    // r; CellSize = r / 1.4142135; the grid is ceil(W / CellSize) x ceil(H / CellSize) cells.
    Parameters(float objectRadius, int attemptsBeforeDiscard, std::vector<Engine::Vector2>& points,
               Engine::Vector2 regionSize);

    float ObjectRadius;
    float CellSize;
    int AttemptsBeforeDiscard;
    Engine::Vector2 RegionSize;
    int GridColumns;
    int GridRows;
    std::vector<Engine::Vector2>& GeneratedPoints;
    // Points that may still spawn neighbours.
    SpawnPointList SpawnPoints;

    int SpawnPointCount() const { return SpawnPoints.Size(); }
    // Appends the point to SpawnPoints only.
    void SetStartingPoint(Engine::Vector2 point);
    // Appends the point to GeneratedPoints and SpawnPoints and records it in the grid cell
    // (truncate(x / CellSize), truncate(y / CellSize)), clamped to the grid.
    void AddPoint(Engine::Vector2 point);

    // The point recorded in a cell, if any. The grid keeps the point itself rather than its
    // position in GeneratedPoints: the same information for the spacing test, one memory
    // access less per neighbour cell.
    std::optional<Engine::Vector2> GridCell(int column, int row) const;
    int ColumnOf(float x) const;  // clamped to the grid
    int RowOf(float y) const;     // clamped to the grid
    bool Usable() const { return usable; }

   private:
    friend class PoissonDiscSampler;

    size_t CellIndex(int column, int row) const {
      return 2 * ((static_cast<size_t>(column) + 2) * paddedRows + static_cast<size_t>(row) + 2);
    }

    // Two floats (x, y) per cell, padded by two empty cells on every side; an empty cell holds
    // infinite coordinates, so the spacing test reads 5 x 5 cells without bounds checks or
    // branches.
    std::vector<float> grid;
    size_t paddedRows = 0;
    bool usable = false;
  };

  // Fills `points`; `discardPointThreshold` is the attempts per spawn point (the spot list
  // passes 8).
  static void GeneratePoints(float objectRadius, Engine::Vector2 regionSize,
                             std::vector<Engine::Vector2>& points, Delvon::XorShift32& prng,
                             int discardPointThreshold);

 private:
  static bool TryFindValidPoint(const Parameters& parameters, Engine::Vector2 centre,
                                Delvon::XorShift32& prng, Engine::Vector2& found);
  static bool PositionIsValid(const Parameters& parameters, Engine::Vector2 point);
  static bool IsInRegion(const Parameters& parameters, Engine::Vector2 point);
  static bool SurroundingsAreClear(const Parameters& parameters, Engine::Vector2 point);
};

}  // namespace Corvane::Distributions
