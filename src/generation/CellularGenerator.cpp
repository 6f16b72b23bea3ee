/*
 * Builds the cave and its board of cubes in a single coroutine step. Black cubes are laid out
 * first, then the grid is computed, and the cubes are recoloured from it by index.
 */
#include "generation/CellularGenerator.h"

#include "engine/core/Random.h"
#include "generation/CaveBuilder.h"

namespace Gridwright {

Engine::FrameTask CellularGenerator::Generate() {
  if (randomSeed || seed == 0) seed = SeedFromRandomValue(Engine::Random::Value());
  Clear();
  CreateInitialObjects();
  // SetMaterial indexes by this new grid's height, so it must match the grid the cubes were laid
  // out with.
  cells = BuildCave(width, height, seed, baseNoise, automata, minAreaSize);
  SetMaterials();
  co_return;
}

void CellularGenerator::OnEdited() {
  baseNoise.KeepInEditorRanges();
  automata.KeepInEditorRanges();
}

void CellularGenerator::Clear() { DestroyChildrenAtOnce(GetNode()); }

void CellularGenerator::CreateInitialObjects() {
  cells = CellGrid(width, height);
  gos.clear();
  gos.reserve(cells.Size());
  for (int x = 0; x < cells.Width(); ++x) {
    for (int y = 0; y < cells.Height(); ++y) {
      // Appending with y innermost gives the CubeIndex order: at height 40, cell (2, 5) lands at 2
      // * 40 + 5 = 85.
      gos.emplace_back(CreateCube(GetNode(), CubePosition({x, y}), black));
    }
  }
}

void CellularGenerator::SetMaterials() {
  for (int x = 0; x < cells.Width(); ++x) {
    for (int y = 0; y < cells.Height(); ++y) {
      SetMaterial({x, y}, cells(x, y) != 0 ? white : black);
    }
  }
}

void CellularGenerator::SetMaterial(GridPosition position, Engine::Color material) {
  const size_t index = CubeIndex(position.x, position.y, cells.Height());
  // An override may leave `gos` empty.
  if (index < gos.size()) SetCubeColor(gos[index], material);
}

}  // namespace Gridwright
