#pragma once
// The look of digging ("Digging Effects"): a hole model (a dark pit in a ring of thrown-up earth,
// 1 across at full size) copied where each dig happens, and a puff of brown dust that plays at
// the hole while digging; a gold glitter is copied too but left unused. Call it while a scene is
// being built, after the digging rig.
namespace Engine {
class Node;
}
namespace Delvon::Digging {
class Digging;
class DiggingEffects;
}  // namespace Delvon::Digging

namespace Delvon::Scenes {

struct DiggingEffectsRigSettings {
  Digging::Digging* digging = nullptr;     // required: the controller whose digs it shows
  Engine::Node* holePosition = nullptr;    // its position goes with DiggingHole (the character)
  float holeSize = 1.4f;                   // world units across at full progress
};

// Pointers valid while the scene lives.
struct DiggingEffectsRig {
  Digging::DiggingEffects* effects = nullptr;
};

DiggingEffectsRig BuildDiggingEffectsRig(const DiggingEffectsRigSettings& settings);

}  // namespace Delvon::Scenes
