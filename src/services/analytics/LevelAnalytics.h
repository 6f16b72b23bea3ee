#pragma once
// The level analytics: reports each finished level to the platform's event logging and to the
// game-analytics SDK, whether or not the services have finished starting (an SDK not started
// drops what it is sent).
//
// When it starts, `level` (the levels started in this app run, never saved) goes up by one and
// it listens to the spot list's DiggingSpotCountChanged, the timer's NoTimeLeft and the energy
// manager's OutOfEnergy and EnergyRestored; it stops listening when removed.
// - A spot dug: `treasuresDugUp` += 1, `treasuresRemaining` = the count; at 0 the timer's
//   remaining time is kept and the level is logged.
// - Time up: the level is logged (`timeRemaining` 0), unless the energy is spent: a level that
//   ends by lack of energy (a catch by the pursuer included) is not logged, and its timer, which
//   keeps running behind the end screen, must not log it as a time-out. Energy coming back (an
//   upgrade revives the character) lets the level go on and be logged as usual.
// - A level is logged at most once (the last spot and the time-up can fall in the same frame).
//
// Logging, in order: "level_finished" with "level", "treasures_dug_up", "treasures_remaining"
// (integers) and "time_remaining" (double); then the design events
// "Treasures_Dug_Up:Level_{level}", "treasures_remaining:Level_{level}" and
// "time_remaining:Level_{level}" with those values.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Delvon::Digging {
class CountDownTimer;
class DiggingSpots;
}  // namespace Delvon::Digging

namespace Delvon::Services {

class LevelAnalytics : public Engine::Component {
 public:
  static constexpr const char* LevelEventName = "level_finished";

  // Settings (null references are skipped).
  Digging::DiggingSpots* diggingSpots = nullptr;
  Digging::CountDownTimer* countDownTimer = nullptr;

  static int Level() { return level; }
  int TreasuresDugUp() const { return treasuresDugUp; }
  int TreasuresRemaining() const { return treasuresRemaining; }
  float TimeRemaining() const { return timeRemaining; }
  bool HasLogged() const { return logged; }

  void OnStart() override;
  void OnRemoved() override;

  static void ResetStaticState() { level = 0; }
  static void RegisterHooks();

 private:
  void OnSpotCountChanged(int count);
  void OnNoTimeLeft();
  void LogLevel();

  static inline int level = 0;
  int treasuresDugUp = 0;
  int treasuresRemaining = 0;
  float timeRemaining = 0;
  bool outOfEnergy = false;
  bool logged = false;
  Engine::Subscription spotCountChanged;
  Engine::Subscription noTimeLeft;
  Engine::Subscription energySpent;
  Engine::Subscription energyRestored;
};

}  // namespace Delvon::Services
