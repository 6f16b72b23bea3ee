/*
 * Turns dig events and game time into energy spending, then watches the shared energy for the
 * collapse.
 */
#include "game/state/PlayerEnergyDrainer.h"

#include "engine/core/Time.h"
#include "engine/visual/Animator.h"
#include "game/digging/Digging.h"
#include "game/state/EnergyLevel.h"
#include "player/PlayerMovement.h"

void PlayerEnergyDrainer::OnHavingDug(float amount) { EnergyLevel::ConsumeEnergy(-amount); }

void PlayerEnergyDrainer::DrainAllEnergy() { EnergyLevel::ConsumeEnergy(-EnergyLevel::CurrentEnergy()); }

void PlayerEnergyDrainer::OnStart() {
  if (digging) dugAmount = digging->DugAmount.Subscribe([this](float amount) { OnHavingDug(amount); });
}

void PlayerEnergyDrainer::OnRemoved() { dugAmount.Reset(); }

void PlayerEnergyDrainer::OnUpdate() {
  const float now = Engine::Time::GameTime();
  if (now > previousDrain) {
    // Counted from now, not from the due time: a tick at 3.4 s makes the next due at 4.4 s, and a
    // long frame is not made up for by extra ticks.
    previousDrain = now + 1;
    if (!digging || !digging->IsDigging()) EnergyLevel::ChangeEnergyByPercentage(-constantDrain);
  }
  if (EnergyLevel::CurrentEnergy() > 0) return;
  if (playerAnimator) playerAnimator->SetTrigger("Dead");
  if (playerMovement) {
    playerMovement->CanMove = false;
    playerMovement->CanTurn = false;
  }
  // Without this the trigger would be set again on each frame spent at 0 energy.
  SetEnabled(false);
}
