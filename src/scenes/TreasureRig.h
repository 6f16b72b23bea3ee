#pragma once
// The treasure of a level: the fountain that sprays a dug spot's coins out of the ground at the
// character and sucks them into a point above its head, and the generator that values each dig
// and pays the wallet once the spray is in. Call it while a scene is being built.
#include "scenes/LevelAssets.h"

namespace Engine {
class Node;
}
namespace Delvon::Digging {
class Digging;
}
namespace Delvon::Treasures {
class TreasureFountain;
class TreasureGenerator;
}  // namespace Delvon::Treasures

namespace Delvon::Scenes {

struct TreasureRigSettings {
  TreasureAsset treasure;
  Engine::Node* character = nullptr;  // required: the fountain rides on it
  Digging::Digging* digging = nullptr;
};

// Pointers valid while the scene lives (the level rig publishes Refs).
struct TreasureRig {
  Treasures::TreasureFountain* fountain = nullptr;
  Treasures::TreasureGenerator* generator = nullptr;
};

TreasureRig BuildTreasureRig(const TreasureRigSettings& settings);

}  // namespace Delvon::Scenes
