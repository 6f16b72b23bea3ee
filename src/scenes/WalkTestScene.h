#pragma once
// "WalkTest": a flat square island with one rock, the joystick on its canvas, and the player
// character in the middle, built with the same rig code as the game's levels. Tests, benchmarks
// and tools walk the character here by pressing and dragging the joystick like a finger.
#include "engine/math/Vector3.h"

namespace Engine {
class Scene;
}  // namespace Engine

namespace Delvon::Scenes {

struct WalkTestLayout {
  static constexpr const char* SceneName = "WalkTest";
  // Cells of the island's tile size; cell (x, y) is centred on world (2x, 0, 2y), so the land
  // spans -1..23 on world X and Z.
  static constexpr int Cells = 12;
  static constexpr float CellSize = 2.0f;  // IslandTileSize
  static constexpr float LandMin = -1.0f;
  static constexpr float LandMax = 23.0f;
  static constexpr Engine::Vector3 Start{12.0f, 0.0f, 12.0f};
  // The rock, three cells north of the start.
  static constexpr Engine::Vector3 Rock{12.0f, 0.0f, 18.0f};
  static constexpr float RockRadius = 1.0f;
};

// Builds the scene's nodes into the scene being built.
void BuildWalkTestScene(Engine::Scene& scene);

// Registers "WalkTest" under `buildIndex`, with the start-up hooks of the components it holds.
void RegisterWalkTestScene(int buildIndex);

}  // namespace Delvon::Scenes
