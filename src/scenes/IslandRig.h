#pragma once
// The island of a level: an "Island" node whose tile generator lays the island out from the
// island asset (and keeps that data), the walkable ground made of the same cells, the sea below
// the beaches, the sun, and trees and rocks on the shore that the character walks around.
// It also works out where the level's spots may lie: the largest stretch of land, kept off the
// shore by a margin, with the character's start in its middle. An island must hold its spots
// (`hold`): when bays and lakes cut its land into strips too narrow for them, it is laid out
// again from the next seed of its series (GameData::IslandSeed::Mix of its seed and the layout's
// number), up to IslandLayouts layouts in all. The first that holds them is kept, else the one
// holding most, so the same asset always gives the same island.
// Call it while a scene is being built.
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "scenes/LevelAssets.h"

namespace Engine {
class DirectionalLight;
class GroundCollider;
class Node;
class Water;
}  // namespace Engine
namespace Gridwright {
class IslandGenerator;
}

namespace Delvon::Scenes {

// Layouts tried at most for an island that holds its spots.
inline constexpr int IslandLayouts = 8;

// The spots an island must hold: the spot sampler, tried a few times on its spot area (from a
// random state of the island's seed), places `count` spots `spacing` apart each time, none
// nearer the start or a tree or rock than `clearing`. The level's own fill, seeded by the
// clock, still varies around that. A count of 0 or less takes the island of the asset's seed
// whatever it holds.
struct SpotsToHold {
  int count = 0;
  float spacing = 1;
  float clearing = 0;
};

struct IslandRigSettings {
  IslandAsset island;
  float spotMargin = 1;  // world units kept free between the spot area and the shore
  SpotsToHold hold;
};

// Pointers valid while the scene lives (the level rig publishes Refs).
struct IslandRig {
  Engine::Node* island = nullptr;
  Gridwright::IslandGenerator* generator = nullptr;
  Engine::GroundCollider* ground = nullptr;
  Engine::Water* water = nullptr;
  Engine::DirectionalLight* sun = nullptr;
  std::vector<Engine::Node*> obstacles;  // trees and rocks, children of the island
  Engine::Vector3 spotAreaCorner;        // world corner of the spot area (y 0)
  Engine::Vector2 spotAreaSize;          // along world X and Z
  Engine::Vector3 start;                 // the middle of the spot area, where the character starts
};

IslandRig BuildIslandRig(const IslandRigSettings& settings);

}  // namespace Delvon::Scenes
