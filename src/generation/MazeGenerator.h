#pragma once
// The maze generator: a wandering digger carves corridors into a grid of walls, backtracking
// through a stack of the walls beside what it carved, then knocks out maxWallsToKill random
// walls (attempts on floor are used up too), then colours the floor it can reach from the start
// in the gradient of areaColors, breadth first. One cube per cell shows its state, and the work
// is spread over frames (one carving step, one knocked-out wall or one coloured cell per frame)
// so the construction can be watched. The steps and their random draws are MazeCarver's.
//
// Cube materials: `wallMaterial` at first; `floorMaterial` when carved; `visitedMaterial` when
// queued for backtracking; `killedWallMaterial` when knocked out; when coloured, the area colour
// of index floor(coloured / floorTiles * areaColors.size()), at most the last (floorMaterial if
// the list is empty).
//
// Draws come from the engine's global random source; with randomSeed the first one is a new
// `seed` in [-2^31, 2^31 - 1). Nothing applies `seed` to the source: seed the source (the
// command-line tool does) for a repeatable maze. The log gets the direction "(x, y)" after the
// set-up and after every carving step but the last, and "DONE" at the end.
//
// Edits in the editor keep turnChance and turnDirectionFlip inside 0..1 and generate nothing.
#include <vector>

#include "engine/core/FrameTask.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "generation/CellGrid.h"
#include "generation/GeneratorBase.h"
#include "generation/MazeCarver.h"

namespace Gridwright {

// The engine's global random source as the maze's source of draws.
class EngineMazeRandom final : public MazeRandom {
 public:
  float Value() override;
  int Range(int minInclusive, int maxExclusive) override;
};

class MazeGenerator : public GeneratorBase {
 public:
  int width = 40;   // cells along world X
  int height = 40;  // cells along world Z
  bool randomSeed = true;  // draw a new seed on every run
  int seed = 423798;
  float turnChance = 0.4f;         // chance per step that the digger turns (0..1 in the editor)
  float turnDirectionFlip = 0.5f;  // chance that a turn goes the negative way (0..1 in the editor)
  int maxWallsToKill = 0;          // attempts to knock out extra walls
  Engine::Color floorMaterial = Engine::Color(0.93f, 0.93f, 0.90f);
  Engine::Color wallMaterial = Engine::Color(0.10f, 0.10f, 0.13f);
  Engine::Color visitedMaterial = Engine::Color(0.32f, 0.33f, 0.40f);
  Engine::Color killedWallMaterial = Engine::Color(0.80f, 0.30f, 0.70f);
  // The gradient of the final colouring, first to last (at least one).
  std::vector<Engine::Color> areaColors = {
      Engine::Color(0.20f, 0.35f, 0.85f), Engine::Color(0.15f, 0.70f, 0.80f),
      Engine::Color(0.30f, 0.75f, 0.35f), Engine::Color(0.95f, 0.80f, 0.25f),
      Engine::Color(0.90f, 0.35f, 0.25f)};

  // 1 = floor, 0 = wall; [x, y]. Follows the run frame by frame.
  CellGrid cells;
  // One cube per cell, at CubeIndex(x, y, height) (empty Refs where a tool shows no cubes).
  std::vector<Engine::Ref<Engine::Node>> gos;
  // Floor conversions made in the run (a floor cell carved again counts again).
  int floorTiles = 0;

  // Stops the frame tasks running on this component (an earlier run) as it is called, and
  // returns the new run, which expects to run on this component: StartTask(Generate()). Its
  // first step clears the children, makes the cubes and sets up the digger; then one step per
  // frame to the end.
  Engine::FrameTask Generate();

  void OnEdited() override;

 protected:
  // While the generator's node has children, the first is destroyed at once.
  void Clear();
  // gos and a zero `cells` grid, with a `wallMaterial` cube for every cell. A tool that shows
  // the grid its own way (the command-line tools draw pictures) replaces this and SetMaterial.
  virtual void CreateInitialObjects();
  virtual void SetMaterial(GridPosition position, Engine::Color material);

 private:
  Engine::FrameTask Run();
  Engine::Color MaterialOf(const MazePaint& paint) const;
};

}  // namespace Gridwright
