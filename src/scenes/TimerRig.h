#pragma once
// The level timer ("Level Timer"): counts the level's time down and, at the end, cancels the
// dig, stops the character walking and the detector looking. Call it while a scene is being
// built, after the digging rig.
#include "scenes/LevelAssets.h"

namespace Corvane::Players {
class PlayerMovement;
}
namespace Delvon::Digging {
class CountDownTimer;
class Digging;
class DiggingSpotDetector;
class ILevelEndHandler;
}  // namespace Delvon::Digging

namespace Delvon::Scenes {

struct TimerRigSettings {
  TimerAsset timer;
  Digging::Digging* digging = nullptr;
  Corvane::Players::PlayerMovement* movement = nullptr;
  Digging::DiggingSpotDetector* detector = nullptr;
  Digging::ILevelEndHandler* vibrations = nullptr;  // none until the level has vibrations
};

Digging::CountDownTimer* BuildTimerRig(const TimerRigSettings& settings);

}  // namespace Delvon::Scenes
