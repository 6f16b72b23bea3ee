#pragma once
// The level's pointers to buried treasure: the hint markers (a red cross on the ground and a
// red arrow floating above the nearest known spot, within `hintDistance` of the character) and
// the treasure guides, one golden trail of sparks per spot that the guide button sends from the
// character to every remaining spot (TreasureGuideManager::StartGuiding).
// Call it while a scene is being built, after the character and digging rigs.
#include "engine/math/Color.h"

namespace Engine {
class Node;
}
namespace Delvon::Digging {
class Digging;
class DiggingSpots;
}  // namespace Delvon::Digging
class DiggingSpotHint;
class TreasureGuideManager;

namespace Delvon::Scenes {

struct HintRigSettings {
  Digging::Digging* digging = nullptr;
  Digging::DiggingSpots* spots = nullptr;
  Engine::Node* character = nullptr;
  float hintDistance = 4.0f;  // inside the detector's range, so the rings speak first
  float arrowHeight = 2.4f;
  Engine::Color markerColor{0.95f, 0.22f, 0.18f, 1.0f};
  float guiderHeight = 0.6f;   // the trails' height above the ground
  float guiderCooldown = 1.0f;
};

// Pointers valid while the scene lives.
struct HintRig {
  DiggingSpotHint* hint = nullptr;
  Engine::Node* cross = nullptr;
  Engine::Node* arrow = nullptr;
  TreasureGuideManager* guides = nullptr;
};

HintRig BuildHintRig(const HintRigSettings& settings);

}  // namespace Delvon::Scenes
