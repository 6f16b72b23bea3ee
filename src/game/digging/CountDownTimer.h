#pragma once
// The level timer. It takes its start time when it starts and, every frame while enabled:
//   1. disables itself once no spot is live (the rest of that frame's update still runs, so the
//      remaining time freezes at its last value);
//   2. remaining = defaultDuration - (game time - start time);
//   3. at 0 or less, in this order: NoTimeLeft fires, the remaining time becomes 0, the timer
//      disables itself, the controller's dig is cancelled, the character can no longer move
//      (it can still turn), the vibrations and the detector stop.
// A disabled timer never restarts; the next level brings a new one. Before its first update the
// remaining time reads `defaultDuration`.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Corvane::Players {
class PlayerMovement;
}

namespace Delvon::Digging {

class Digging;
class DiggingSpotDetector;
class ILevelEndHandler;

class CountDownTimer : public Engine::Component {
 public:
  // Settings (null references are skipped).
  float defaultDuration = 0;  // seconds
  Digging* digging = nullptr;
  Corvane::Players::PlayerMovement* playerMovement = nullptr;
  ILevelEndHandler* diggingVibrations = nullptr;  // the digging vibrations
  DiggingSpotDetector* diggingSpotDetector = nullptr;

  // Fired once, when the time is up.
  Engine::Event<> NoTimeLeft;

  float GetRemainingTime() const { return remainingTime; }

  void OnCreated() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  float startingTime = 0;
  float remainingTime = 0;
};

}  // namespace Delvon::Digging
