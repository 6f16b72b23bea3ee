#pragma once
// The detector's look and feel on the character: a "Detector Visuals" node at the character's
// feet with three rings lying on the ground (the innermost lights first; each edged with a dark
// outline, so a lit ring shows on sunlit grass and sand as well as by night), the range circle
// drawn by a line renderer that follows the character, the detector visuals and the vibrations.
//
// Two calls while a scene is being built: BuildDetectorVisualsRig after the character rig and
// before the digging rig, so the rings are coloured before the detector looks each frame (then
// reaching a spot shows the found colours for a frame before the dig starts and takes every
// ring away); then ConnectDetectorVisualsRig once the digging rig exists. Hand `vibrations` to
// the timer rig, which silences them when the time is up.
#include <vector>

#include "engine/math/Color.h"
#include "engine/platform/Haptics.h"
#include "scenes/CharacterRig.h"
#include "scenes/DiggingRig.h"

namespace Engine {
class LineRenderer;
class Node;
class SpriteRenderer;
}  // namespace Engine
namespace Delvon::Digging {
class DiggingSpotDetectorVisuals;
class DiggingVibrations;
}  // namespace Delvon::Digging

namespace Delvon::Scenes {

struct DetectorVisualsRigSettings {
  const CharacterRig* character = nullptr;  // required
  std::vector<float> ringDiameters{1.5f, 2.3f, 3.1f};  // world units, innermost first
  Engine::Color defaultColor{1.0f, 1.0f, 1.0f, 0.35f};
  Engine::Color activeColor{1.0f, 0.78f, 0.2f, 0.95f};
  Engine::Color foundColor{0.35f, 1.0f, 0.45f, 1.0f};
  Engine::Color ringOutlineColor{0.02f, 0.1f, 0.05f, 0.8f};  // its alpha times the ring's
  float ringOutlineWidth = 0.06f;                            // world units, inside and out
  Engine::Color rangeColor{1.0f, 1.0f, 1.0f, 0.45f};
  float rangeWidth = 0.07f;
  Engine::HapticPreset closer = Engine::HapticPreset::LightImpact;
  Engine::HapticPreset farther = Engine::HapticPreset::SoftImpact;
  Engine::HapticPreset diggingFinished = Engine::HapticPreset::MediumImpact;
};

// Pointers valid while the scene lives.
struct DetectorVisualsRig {
  Engine::Node* root = nullptr;
  Digging::DiggingSpotDetectorVisuals* visuals = nullptr;
  Digging::DiggingVibrations* vibrations = nullptr;
  std::vector<Engine::SpriteRenderer*> rings;
  Engine::LineRenderer* rangeCircle = nullptr;
};

DetectorVisualsRig BuildDetectorVisualsRig(const DetectorVisualsRigSettings& settings);
// Points the visuals and the vibrations at the detector and the digging controller.
void ConnectDetectorVisualsRig(const DetectorVisualsRig& rig, const DiggingRig& digging);

}  // namespace Delvon::Scenes
