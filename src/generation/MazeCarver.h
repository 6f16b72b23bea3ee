#pragma once
// The maze run as a state machine free of scene nodes: one Step() is one frame of the maze
// generator's frame task, so the component steps it once per frame and paints its cubes from
// Paints(). A run goes through set-up, carving, wall killing, colouring and done.
//
// - Set-up (first step): optional seed draw, the start cell, the first direction; logs the
//   direction.
// - Carving, one step per frame: on a map cell with fewer than 2 floor neighbours (off-map
//   counts as floor) the digger makes it floor, pushes its unseen neighbours onto the stack
//   and moves on (turning by chance); otherwise it backtracks to the cell popped from the
//   stack. It logs the direction after every step but the last.
// - Wall killing: maxWallsToKill attempts at random inner cells; an attempt on floor uses a
//   try and goes on in the same frame, one on a wall makes it floor and ends the frame. The
//   attempts stop early once no wall is left where one can land (inner columns and rows, or
//   column / row 1 on a map too narrow or too low to have inner ones): the rest could only land
//   on floor and change nothing, so the maze is the same and a huge count costs no time.
// - Colouring: breadth first from the start over floor cells, one cell per frame, each in the
//   area colour floor(coloured / floorTiles * areaColorCount) (at most the last); logs "DONE".
//
// Draws come from a caller's source (the engine's global random source in the game) in a
// fixed order: the seed (with randomSeed), start x, start y and two values for the direction;
// one value per carving step that moves on, and a second when it turns; x then y per wall-kill
// attempt. Nothing here applies the seed to the source.
#include <cstdint>
#include <vector>

#include "generation/CellGrid.h"

namespace Gridwright {

// Value() in [0, 1]; Range(min, max) an integer in [min, max), min when max <= min.
class MazeRandom {
 public:
  virtual ~MazeRandom() = default;
  virtual float Value() = 0;
  virtual int Range(int minInclusive, int maxExclusive) = 0;
};

struct MazeSettings {
  int width = 40;
  int height = 40;
  bool randomSeed = true;
  int seed = 423798;
  float turnChance = 0.4f;         // chance per step that the digger turns
  float turnDirectionFlip = 0.5f;  // chance that a turn goes the negative way
  int maxWallsToKill = 0;
  int areaColorCount = 1;  // taken as at least 1
};

// How a cube looks after a paint.
enum class MazeLook { Floor, Visited, KilledWall, Area };

struct MazePaint {
  GridPosition position;
  MazeLook look;
  int areaIndex = 0;  // for MazeLook::Area
};

enum class MazePhase { SetUp, Carving, WallKilling, Colouring, Done };

class MazeCarver {
 public:
  MazeCarver(const MazeSettings& settings, MazeRandom& random);

  // One frame of the run; true while the run waits for another frame, false once it ended
  // (and on every call after that). Paints() then holds what this frame painted.
  bool Step();

  MazePhase Phase() const { return phase; }
  const CellGrid& Cells() const { return cells; }
  int FloorTiles() const { return floorTiles; }
  int Seed() const { return seed; }
  GridPosition Start() const { return start; }
  GridPosition Position() const { return position; }
  GridPosition Direction() const { return direction; }
  int Coloured() const { return coloured; }
  // Attempts made so far (fewer than maxWallsToKill when they stopped early).
  int WallKillAttempts() const { return wallKillAttempts; }
  const std::vector<MazePaint>& Paints() const { return paints; }

  bool IsOnMap(GridPosition p) const { return cells.Contains(p); }
  // The floor values of the four direct neighbours; off the map counts as 1.
  int CountNeighbours(GridPosition p) const;

 private:
  void SetUp();
  void CarveStep();
  void KillWalls();
  void BeginColouring();
  // Where a wall-kill attempt can land.
  bool CanBeAttempted(GridPosition p) const;
  int CountAttemptableWalls() const;
  void ColourStep();

  GridPosition GetRandomNeighbour(GridPosition p);
  void TrackNeighbouringWalls(GridPosition p);
  void SetAsFloor(GridPosition p);
  void LogDirection() const;
  uint8_t& Visited(GridPosition p) { return visited[cells.Index(p.x, p.y)]; }
  void Paint(GridPosition p, MazeLook look, int areaIndex = 0);

  MazeSettings settings;
  MazeRandom& random;
  MazePhase phase = MazePhase::SetUp;
  CellGrid cells;
  std::vector<uint8_t> visited;
  std::vector<GridPosition> stack;
  std::vector<GridPosition> queue;
  size_t queueHead = 0;
  std::vector<GridPosition> neighbours;
  std::vector<MazePaint> paints;
  int seed;
  int floorTiles = 0;
  int coloured = 0;
  int wallKillAttempts = 0;
  int attemptableWalls = 0;  // walls where an attempt can land, while killing walls
  GridPosition start;
  GridPosition position;
  GridPosition direction;
};

}  // namespace Gridwright
