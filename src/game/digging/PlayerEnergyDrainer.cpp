/*
 * Spends energy on dig-step events and on a timed tick, and turns an empty store into a collapse.
 * Only OnUpdate tests for empty, so a dig step that uses up the energy takes effect at the next
 * update. Collapse stops the updates but keeps the subscriptions, so restored energy can still
 * reach Revive.
 */
#include "game/digging/PlayerEnergyDrainer.h"

#include "engine/core/Time.h"
#include "engine/visual/Animator.h"
#include "game/digging/Digging.h"
#include "game/digging/DiggingSpotDetector.h"
#include "game/digging/DiggingSpots.h"
#include "game/state/EnergyLevel.h"
#include "player/PlayerMovement.h"

void PlayerEnergyDrainer::OnHavingDug(float amount) { EnergyLevel::ConsumeEnergy(-amount); }

void PlayerEnergyDrainer::DrainAllEnergy() { EnergyLevel::ConsumeEnergy(-EnergyLevel::CurrentEnergy()); }

void PlayerEnergyDrainer::Catch() {
  if (caught || LevelOver()) return;
  // Set before the drain, so LevelOver() already blocks a revival or second catch during the calls
  // below.
  caught = true;
  DrainAllEnergy();
  if (digging) {
    digging->CancelDigging();
    if (digging->diggingSpotDetector) digging->diggingSpotDetector->LevelEnded();
  }
  Collapse();
  Caught.Invoke();
}

void PlayerEnergyDrainer::OnStart() {
  if (digging) dugAmount = digging->DugAmount.Subscribe([this](float amount) { OnHavingDug(amount); });
  energyRestored = EnergyLevel::EnergyRestored.Subscribe([this] { Revive(); });
}

void PlayerEnergyDrainer::OnRemoved() {
  dugAmount.Reset();
  energyRestored.Reset();
}

bool PlayerEnergyDrainer::LevelOver() const {
  return caught || (digging && digging->IsLevelFinished()) || Delvon::Digging::DiggingSpots::GetDiggingSpotCount() <= 0;
}

void PlayerEnergyDrainer::OnUpdate() {
  if (LevelOver()) {
    SetEnabled(false);
    return;
  }
  const float now = Engine::Time::GameTime();
  if (now > previousDrain) {
    // Missed ticks are not made up: due at 5, a frame at 7.3 drains once and sets 8.3.
    previousDrain = now + 1;
    if (!digging || !digging->IsDigging()) EnergyLevel::ChangeEnergyByPercentage(-constantDrain);
  }
  if (EnergyLevel::CurrentEnergy() <= 0) Collapse();
}

void PlayerEnergyDrainer::Collapse() {
  collapsed = true;
  if (playerAnimator) playerAnimator->SetTrigger("Dead");
  if (playerMovement) {
    playerMovement->CanMove = false;
    playerMovement->CanTurn = false;
  }
  SetEnabled(false);
}

void PlayerEnergyDrainer::Revive() {
  if (!collapsed || LevelOver()) return;
  collapsed = false;
  if (playerAnimator) playerAnimator->SetTrigger("Revive");
  if (playerMovement) {
    playerMovement->CanMove = true;
    playerMovement->CanTurn = true;
  }
  // Without this, a due time passed while collapsed would drain at the first update.
  previousDrain = Engine::Time::GameTime() + 1;
  SetEnabled(true);
}
