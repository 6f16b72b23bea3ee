#pragma once
// Haptic feedback of the detector and the dig: `closer` when more rings light up or the found
// state is reached, `farther` when fewer rings are lit (the start of a dig takes them all away,
// so it plays `farther` too), `diggingFinished` when a dig stops. Presets are played as they
// are: no fallback to a plain vibration.
//
// Nothing plays while the shared `hapticsEnabled` is off (the tuning console's switch, read at
// every event) or once the level has ended (LevelEnd(), from the level timer, for the rest of
// the scene; a dig cut short by the time-out plays nothing either).
//
// The periodic mode (a pulse every so often, faster when nearer) is selected by `timeBased`,
// which nothing sets: its preset, intervals and `detector` are carried for the scene and have
// no effect. `vibrationsEnabled` is carried too; the shared switch is the one that counts.
//
// Subscribes when created to the controller's DiggingStateChanged and the visuals' TierChanged
// (null references are skipped) and drops both when removed.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/platform/Haptics.h"
#include "game/digging/LevelEndHandler.h"

namespace Delvon::Digging {

class Digging;
class DiggingSpotDetector;
class DiggingSpotDetectorVisuals;

class DiggingVibrations : public Engine::Component, public ILevelEndHandler {
 public:
  // Settings.
  bool vibrationsEnabled = true;  // carried for the scene; nothing reads it
  DiggingSpotDetector* detector = nullptr;
  DiggingSpotDetectorVisuals* visuals = nullptr;
  Digging* digging = nullptr;
  Engine::HapticPreset hapticType = Engine::HapticPreset::None;  // the periodic mode's
  Engine::HapticPreset diggingFinished = Engine::HapticPreset::None;
  Engine::HapticPreset closer = Engine::HapticPreset::None;
  Engine::HapticPreset farther = Engine::HapticPreset::None;
  float defaultBaseInterval = 1.4f;  // seconds, periodic mode
  float defaultMinInterval = 0.4f;

  // Shared values.
  static inline float baseInterval = 0;
  static inline float minInterval = 0;
  static inline bool hapticsEnabled = true;
  static inline bool timeBased = false;
  static void ResetSharedValues();

  // The level is over: nothing plays from now on.
  void LevelEnd() override { levelEnded = true; }
  bool IsLevelEnded() const { return levelEnded; }

  void OnCreated() override;
  void OnRemoved() override;

 private:
  void OnTierChanged(int change, bool green);
  void OnDiggingStateChanged(bool isDigging);

  [[maybe_unused]] float previousVibrationTime = 0;  // periodic mode, which nothing switches on
  bool levelEnded = false;
  Engine::Subscription tierChanged;
  Engine::Subscription stateChanged;
};

}  // namespace Delvon::Digging
