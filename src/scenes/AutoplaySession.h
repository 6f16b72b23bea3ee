#pragma once
// Plays the real Level with the autopilot's finger on the joystick: walks to the nearest live
// spot, lets go while digging, and reports each finished level once its last treasure is in.
// Headless play, benchmarks, tests and screenshots all run the game through this.
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "scenes/Autopilot.h"

namespace Engine {
class HeadlessHost;
}
namespace Corvane::Players {
class PlayerMovement;
}
namespace Delvon::Digging {
class CountDownTimer;
class Digging;
}
namespace Delvon::Treasures {
class TreasureFountain;
class TreasureGenerator;
}
class JoystickMovement;
class Pursuer;

namespace Delvon::Scenes {

struct LevelResult {
  int level = 0;
  std::string end;  // "all_dug", "time_up" or "out_of_energy"
  int spotsDug = 0;
  int spotsTotal = 0;
  int coins = 0;
  int lifetimeCoins = 0;
  int islandLevel = 0;
  float power = 0;
  float energyMax = 0;
  float timeRemaining = 0;
  int frames = 0;
  bool night = false;   // played by night
  bool caught = false;  // the night's pursuer struck the character (the level then ends as
                        // "out_of_energy")

  // One JSON object on one line, members in the order above.
  std::string ToJson() const;
};

class AutoplaySession {
 public:
  // Steers the level currently loaded; call Attach again after each scene load.
  void Attach();
  // Call before each frame: queues the finger's touches for the coming frame.
  void BeforeFrame();
  // Call after each frame; true once the level has ended and its treasure has been paid.
  bool AfterFrame();
  // The finished level's figures (valid once AfterFrame returned true).
  LevelResult Result() const;

  // Plays the attached level on `host` to its end (at most `maxFrames`); nothing when it did
  // not end in time.
  std::optional<LevelResult> PlayLevel(Engine::HeadlessHost& host, int maxFrames);

 private:
  void End(const char* reason);

  bool TreasureSettled() const;

  Autopilot pilot;
  // The level's pieces, from the level rig when it is attached.
  Engine::Ref<Corvane::Players::PlayerMovement> movement;
  Engine::Ref<Digging::Digging> digging;
  Engine::Ref<Digging::CountDownTimer> timer;
  Engine::Ref<Treasures::TreasureGenerator> generator;
  Engine::Ref<Treasures::TreasureFountain> fountain;
  Engine::Ref<JoystickMovement> joystick;
  Engine::Ref<Pursuer> pursuer;
  int levelNumber = 0;
  int spotsTotal = 0;
  int frames = 0;
  int framesSinceEnd = 0;
  std::string endReason;
  Engine::Subscription timeUp, outOfEnergy, spotCount;
};

}  // namespace Delvon::Scenes
