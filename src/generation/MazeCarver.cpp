/*
 * Carves a maze into a grid of walls (0) and floor (1), a little on each Step() call. The phase
 * methods choose the next phase themselves, and the carving step that finds the stack empty also
 * runs the first wall kill in the same frame. `visited` marks cells carved or stacked while
 * carving, then is cleared to mark cells queued for colouring. `floorTiles`, counted in the first
 * two of these stages, scales the colours of the last.
 */
#include "generation/MazeCarver.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Log.h"

namespace Gridwright {

// The settings are copied, but the random source is kept by reference and must outlive the carver.
MazeCarver::MazeCarver(const MazeSettings& settings, MazeRandom& random)
    : settings(settings), random(random), seed(settings.seed) {
  neighbours.reserve(4);
}

bool MazeCarver::Step() {
  paints.clear();
  switch (phase) {
    case MazePhase::SetUp:
      SetUp();
      phase = MazePhase::Carving;
      return true;
    case MazePhase::Carving:
      CarveStep();
      break;
    case MazePhase::WallKilling:
      KillWalls();
      break;
    case MazePhase::Colouring:
      ColourStep();
      break;
    case MazePhase::Done:
      break;
  }
  return phase != MazePhase::Done;
}

void MazeCarver::SetUp() {
  const int width = settings.width;
  const int height = settings.height;
  cells = CellGrid(width, height);
  visited.assign(cells.Size(), 0);
  if (settings.randomSeed) seed = random.Range(INT_MIN, INT_MAX);
  floorTiles = 0;
  stack.clear();
  start.x = random.Range(1, width - 1);
  start.y = random.Range(1, height - 1);
  position = start;
  const float a = random.Value();
  const float b = random.Value();
  const int sign = b > 0.5f ? -1 : 1;
  // The first value picks the axis and the second the sign: 0.7 and 0.2 give (1, 0).
  direction = a > 0.5f ? GridPosition{sign, 0} : GridPosition{0, sign};
  LogDirection();
}

void MazeCarver::CarveStep() {
  // The map test must come first, since the digger can step over the edge and SetAsFloor writes
  // without a check.
  if (IsOnMap(position) && CountNeighbours(position) < 2) {
    SetAsFloor(position);
    TrackNeighbouringWalls(position);
    position = GetRandomNeighbour(position);
  } else if (!stack.empty()) {
    position = stack.back();
    stack.pop_back();
  }
  // Also true right after the last cell is popped, so carving ends without trying that cell.
  if (stack.empty()) {
    phase = MazePhase::WallKilling;
    attemptableWalls = CountAttemptableWalls();
    KillWalls();
    return;
  }
  LogDirection();
}

void MazeCarver::KillWalls() {
  while (wallKillAttempts < settings.maxWallsToKill && attemptableWalls > 0) {
    ++wallKillAttempts;
    GridPosition p;
    p.x = random.Range(1, settings.width - 1);
    p.y = random.Range(1, settings.height - 1);
    // A cell off a map too small for an inner cell is used up like one that is floor already.
    if (!IsOnMap(p) || cells[p] == 1) continue;
    ++floorTiles;
    cells[p] = 1;
    if (CanBeAttempted(p)) --attemptableWalls;
    Paint(p, MazeLook::KilledWall);
    return;
  }
  BeginColouring();
}

bool MazeCarver::CanBeAttempted(GridPosition p) const {
  // Range(1, n - 1) gives 1 .. n - 2, or 1 when that is empty.
  const int lastX = std::max(settings.width - 2, 1);
  const int lastY = std::max(settings.height - 2, 1);
  return IsOnMap(p) && p.x >= 1 && p.x <= lastX && p.y >= 1 && p.y <= lastY;
}

// Covers the same cells as CanBeAttempted, so the countdown in KillWalls reaches 0 exactly when no
// such wall is left. Width 40 gives x from 1 to 38; width 1 gives none.
int MazeCarver::CountAttemptableWalls() const {
  const int lastX = std::min(std::max(settings.width - 2, 1), cells.Width() - 1);
  const int lastY = std::min(std::max(settings.height - 2, 1), cells.Height() - 1);
  int walls = 0;
  for (int x = 1; x <= lastX; ++x) {
    const int* line = cells.Data() + cells.Index(x, 0);
    for (int y = 1; y <= lastY; ++y) walls += line[y] == 0 ? 1 : 0;
  }
  return walls;
}

void MazeCarver::BeginColouring() {
  phase = MazePhase::Colouring;
  std::fill(visited.begin(), visited.end(), 0);
  queue.clear();
  queueHead = 0;
  position = start;
  // Queued even when off the map, because ColourStep reads an entry before it checks for the end.
  queue.push_back(start);
  if (IsOnMap(start)) Visited(start) = 1;
  coloured = 0;
}

void MazeCarver::ColourStep() {
  const GridPosition p = queue[queueHead++];
  ++coloured;
  const int colours = std::max(settings.areaColorCount, 1);
  // With 8 floor tiles and 4 colours, the third cell gives 1.5 and so area 1; the eighth gives 4,
  // which becomes the last area, 3.
  const float share = static_cast<float>(coloured) / static_cast<float>(floorTiles) *
                      static_cast<float>(colours);
  // Also the last colour for a share of infinity (no floor tiles) or NaN.
  const int area = share < static_cast<float>(colours)
                       ? std::min(static_cast<int>(std::floor(share)), colours - 1)
                       : colours - 1;
  if (IsOnMap(p)) Paint(p, MazeLook::Area, area);
  GetNeighbouringFloors(cells, p, neighbours);
  for (const GridPosition& n : neighbours) {
    if (!Visited(n)) {
      // Marked when queued rather than when coloured, so a cell reached from two sides is queued
      // once.
      Visited(n) = 1;
      queue.push_back(n);
    }
  }
  neighbours.clear();
  if (queueHead == queue.size()) {
    Engine::Log::Info("DONE");
    phase = MazePhase::Done;
  }
}

int MazeCarver::CountNeighbours(GridPosition p) const {
  const GridPosition around[4] = {{p.x - 1, p.y}, {p.x + 1, p.y}, {p.x, p.y - 1}, {p.x, p.y + 1}};
  int sum = 0;
  // A corner cell already scores 2 from the edges, so the digger never carves it.
  for (const GridPosition& n : around) sum += IsOnMap(n) ? cells[n] : 1;
  return sum;
}

GridPosition MazeCarver::GetRandomNeighbour(GridPosition p) {
  if (random.Value() > settings.turnChance) return p + direction;
  const int sign = random.Value() <= settings.turnDirectionFlip ? -1 : 1;
  // Swapping the components makes a quarter turn: (1, 0) becomes (0, 1), or (0, -1) with a
  // negative sign.
  direction = {direction.y * sign, direction.x * sign};
  return p + direction;
}

void MazeCarver::TrackNeighbouringWalls(GridPosition p) {
  const GridPosition around[4] = {{p.x - 1, p.y}, {p.x + 1, p.y}, {p.x, p.y - 1}, {p.x, p.y + 1}};
  for (const GridPosition& n : around) {
    if (!IsOnMap(n) || Visited(n)) continue;
    // Each cell is pushed at most once per run; backtracking tries the last one pushed first.
    stack.push_back(n);
    Visited(n) = 1;
    Paint(n, MazeLook::Visited);
  }
}

void MazeCarver::SetAsFloor(GridPosition p) {
  ++floorTiles;
  cells[p] = 1;
  // Keeps a carved cell from being pushed later as a neighbour of another one.
  Visited(p) = 1;
  Paint(p, MazeLook::Floor);
}

void MazeCarver::LogDirection() const { Engine::Log::Info("{0}", direction); }

void MazeCarver::Paint(GridPosition p, MazeLook look, int areaIndex) {
  paints.push_back({p, look, areaIndex});
}

}  // namespace Gridwright
