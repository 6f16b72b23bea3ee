#include "generation/MazeGenerator.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace Gridwright {

float EngineMazeRandom::Value() { return Engine::Random::Value(); }

int EngineMazeRandom::Range(int minInclusive, int maxExclusive) {
  return Engine::Random::Range(minInclusive, maxExclusive);
}

Engine::FrameTask MazeGenerator::Generate() {
  // Stopped here rather than in the run's first step: a task that stops its own component's
  // tasks inside its step would stop itself too.
  StopAllTasks();
  return Run();
}

Engine::FrameTask MazeGenerator::Run() {
  Clear();
  CreateInitialObjects();
  MazeSettings settings;
  settings.width = width;
  settings.height = height;
  settings.randomSeed = randomSeed;
  settings.seed = seed;
  settings.turnChance = turnChance;
  settings.turnDirectionFlip = turnDirectionFlip;
  settings.maxWallsToKill = maxWallsToKill;
  settings.areaColorCount = static_cast<int>(areaColors.size());
  EngineMazeRandom random;
  MazeCarver carver(settings, random);
  bool setUp = true;
  while (true) {
    const bool more = carver.Step();
    if (setUp) {
      seed = carver.Seed();
      setUp = false;
    }
    floorTiles = carver.FloorTiles();
    for (const MazePaint& paint : carver.Paints()) {
      // Floors and knocked-out walls are the carver's only changes to the grid; following them
      // keeps `cells` current without copying the whole grid every frame.
      if (paint.look == MazeLook::Floor || paint.look == MazeLook::KilledWall) {
        if (cells.Contains(paint.position)) cells[paint.position] = 1;
      }
      SetMaterial(paint.position, MaterialOf(paint));
    }
    if (!more) break;
    co_await Engine::NextFrame{};
  }
}

void MazeGenerator::OnEdited() {
  for (float* value : {&turnChance, &turnDirectionFlip}) {
    *value = *value >= 0.0f ? std::min(*value, 1.0f) : 0.0f;  // NaN fails the test too
  }
}

void MazeGenerator::Clear() { DestroyChildrenAtOnce(GetNode()); }

void MazeGenerator::CreateInitialObjects() {
  cells = CellGrid(width, height);
  gos.clear();
  gos.reserve(cells.Size());
  for (int x = 0; x < cells.Width(); ++x) {
    for (int y = 0; y < cells.Height(); ++y) {
      gos.emplace_back(CreateCube(GetNode(), CubePosition({x, y}), wallMaterial));
    }
  }
}

void MazeGenerator::SetMaterial(GridPosition position, Engine::Color material) {
  if (!cells.Contains(position)) return;
  const size_t index = CubeIndex(position.x, position.y, cells.Height());
  if (index < gos.size()) SetCubeColor(gos[index], material);
}

Engine::Color MazeGenerator::MaterialOf(const MazePaint& paint) const {
  switch (paint.look) {
    case MazeLook::Floor: return floorMaterial;
    case MazeLook::Visited: return visitedMaterial;
    case MazeLook::KilledWall: return killedWallMaterial;
    case MazeLook::Area:
      if (areaColors.empty()) return floorMaterial;
      return areaColors[static_cast<size_t>(
          std::clamp(paint.areaIndex, 0, static_cast<int>(areaColors.size()) - 1))];
  }
  return floorMaterial;
}

}  // namespace Gridwright
