#pragma once
// The cellular cave generator: fills a grid with white noise, smooths it with the cellular
// automaton, fills in open areas smaller than minAreaSize, and shows the result as a board of
// cubes, one per cell, children of its node: `white` where the cell is open (1), `black` where
// it is solid (0). Nothing in the game starts it; a tool or a scene control starts the task that
// Generate() returns, and the whole run happens in that task's first step:
//
//   1. with randomSeed, or when seed is 0, a fresh seed from the global random value in [0, 1]
//      (value * 2^32 as an unsigned integer, the largest one for 2^32 or more), written back to
//      `seed` (so switching randomSeed off afterwards repeats that cave);
//   2. the generator's children are destroyed at once, and a new black cube is made for every
//      cell at world position (x + 0.5, 0, y + 0.5), x outer and y inner;
//   3. logs "Starting Generation...", then noise ("WhiteNoise done in: ..."), the automaton
//      ("CellularAutomata finished in: ..."), the small areas ("Area is too small: (x, y) | n"
//      each), and "Generation finished in: " with the whole milliseconds;
//   4. every cube takes `white` or `black` from its cell.
//
// `cells` and the cubes stay until the next run. Edits in the editor keep the noise and the
// automaton settings inside their editor ranges and generate nothing.
#include <cstdint>
#include <vector>

#include "engine/core/FrameTask.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "generation/CellGrid.h"
#include "generation/CellularAutomata.h"
#include "generation/GeneratorBase.h"
#include "generation/WhiteNoise.h"

namespace Gridwright {

class CellularGenerator : public GeneratorBase {
 public:
  int width = 40;   // cells along world X
  int height = 40;  // cells along world Z
  bool randomSeed = false;  // draw a new seed on every run
  uint32_t seed = 0;        // 0 also asks for a freshly drawn seed
  WhiteNoise baseNoise;
  CellularAutomata automata;
  int minAreaSize = 4;  // open areas with fewer cells are filled in
  Engine::Color white = Engine::Color(0.92f, 0.90f, 0.86f);  // open cells
  Engine::Color black = Engine::Color(0.12f, 0.12f, 0.14f);  // solid cells
  Engine::Color blue = Engine::Color(0.20f, 0.40f, 0.85f);   // carried as a setting; unused

  // The last run: 1 = open floor, 0 = solid; [x, y].
  CellGrid cells;
  // One cube per cell, at CubeIndex(x, y, height) (empty Refs where a tool shows no cubes).
  std::vector<Engine::Ref<Engine::Node>> gos;

  // The run; start it with StartTask(Generate()).
  Engine::FrameTask Generate();

  void OnEdited() override;

 protected:
  // While the generator's node has children, the first is destroyed at once.
  void Clear();
  // gos and a zero `cells` grid, with a `black` cube for every cell. A tool that shows the grid
  // its own way (the command-line tools draw pictures) replaces this and SetMaterial.
  virtual void CreateInitialObjects();
  // Every cell's cube: `white` where the cell is not 0, `black` where it is.
  void SetMaterials();
  virtual void SetMaterial(GridPosition position, Engine::Color material);
};

}  // namespace Gridwright
