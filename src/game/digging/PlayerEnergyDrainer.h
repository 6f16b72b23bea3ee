#pragma once
// The energy drainer on the character: spends the energy manager's energy on every dig step
// (the amount dug, so a spot of depth D costs D energy) and, while the character is not
// digging, `constantDrain` of the maximum per tick. When the energy reaches 0 the character
// collapses ("Dead"), can neither move nor turn, and the drainer disables itself.
//
// Per frame while enabled: once the level is over (time is up, `digging` reports the level
// finished, or no spot is left) the drainer disables itself for good: nothing is left to spend
// energy on, and a collapse behind the end screen would be a second ending. Otherwise, once the
// game time is strictly past the time the next tick is due (1 s at construction) the next one is
// due a second later, and the tick drains unless digging; then, at 0 energy or less, the
// collapse. So at most one tick per frame and ticks at least a second apart. Default
// `constantDrain` 0 (the scene sets it, e.g. 0.01 for 1 % per second).
//
// A collapsed character gets up again when the energy comes back above 0 (an energy upgrade
// refills it) while the level still runs: "Revive" is triggered, moving and turning are allowed
// again, and the drainer comes back, its next tick a second later.
//
// Caught by the night's pursuer (Catch()), the level is over as when its time is up: all the
// energy goes once, the digging controller and its detector stop, `Caught` fires, and the
// character stays down. Energy bought afterwards is kept (nothing drains it again) and is
// there for the next level.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Engine {
class Animator;
}
namespace Corvane::Players {
class PlayerMovement;
}
namespace Delvon::Digging {
class Digging;
}

class PlayerEnergyDrainer : public Engine::Component {
 public:
  // Settings (null references are skipped).
  float constantDrain = 0;  // share of the maximum per second while not digging
  Delvon::Digging::Digging* digging = nullptr;
  Engine::Animator* playerAnimator = nullptr;  // triggers "Dead" and "Revive"
  Corvane::Players::PlayerMovement* playerMovement = nullptr;

  // Spends `amount` energy (a dig step's amount dug).
  void OnHavingDug(float amount);
  // Spends all the energy left, leaving 0 (which fires EnergyLevel::OutOfEnergy).
  void DrainAllEnergy();
  // The pursuer has caught the character: the first call ends the level (see above), later ones
  // do nothing; nothing either once the level is already over.
  void Catch();

  // Fired once, by the catch, after the energy is gone and the digging has stopped.
  Engine::Event<> Caught;

  bool IsCollapsed() const { return collapsed; }
  bool IsCaught() const { return caught; }

  void OnStart() override;
  void OnUpdate() override;
  void OnRemoved() override;

 private:
  bool LevelOver() const;
  void Collapse();
  void Revive();

  float previousDrain = 1;  // game time at which the next tick is due
  bool collapsed = false;
  bool caught = false;
  Engine::Subscription dugAmount;
  Engine::Subscription energyRestored;
};
