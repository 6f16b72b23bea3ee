#pragma once
// The energy drainer on the character: spends the energy manager's energy on every dig step
// (the amount dug, so a spot of depth D costs D energy) and, while the character is not
// digging, `constantDrain` of the maximum per tick. When the energy reaches 0 the character
// collapses ("Dead"), can neither move nor turn, and the drainer disables itself for the rest
// of the level.
//
// Per frame while enabled: once the game time is strictly past the time the next tick is due
// (1 s at construction) the next one is due a second later, and the tick drains unless digging;
// then, at 0 energy or less, the collapse. So at most one tick per frame and ticks at least a
// second apart. Default `constantDrain` 0 (the scene sets it, e.g. 0.01 for 1 % per second).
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
  Engine::Animator* playerAnimator = nullptr;  // trigger "Dead"
  Corvane::Players::PlayerMovement* playerMovement = nullptr;

  // Spends `amount` energy (a dig step's amount dug).
  void OnHavingDug(float amount);
  // Spends all the energy left, leaving 0 (which fires EnergyLevel::OutOfEnergy).
  void DrainAllEnergy();

  void OnStart() override;
  void OnUpdate() override;
  void OnRemoved() override;

 private:
  float previousDrain = 1;  // game time at which the next tick is due
  Engine::Subscription dugAmount;
};
