/*
 * Keeps one weak link to the latest chest, which the dig handler replaces and the time-out handler
 * stops.
 */
#include "game/treasures/TreasureTween.h"

#include "game/digging/CountDownTimer.h"
#include "game/digging/Digging.h"

void TreasureTween::OnStart() {
  if (countdown)
    noTimeLeft = countdown->NoTimeLeft.Subscribe([this] {
      // Does nothing when no chest was placed or it is already gone.
      if (ChestTween* chest = previousChest.TryGet()) chest->StopTween();
    });
  if (digging)
    stateChanged = digging->DiggingStateChanged.Subscribe(
        [this](bool isDigging, Engine::Vector3 position) { DiggingStartedOrEnded(isDigging, position); });
}

void TreasureTween::OnRemoved() {
  noTimeLeft.Reset();
  stateChanged.Reset();
}

void TreasureTween::DiggingStartedOrEnded(bool isDigging, Engine::Vector3 position) {
  if (!isDigging) return;
  if (ChestTween* previous = previousChest.TryGet()) previous->RemoveChest();
  // Cleared before the early returns, so a failed placement leaves no link to the removed chest.
  previousChest.Reset();
  if (!chestProto.IsSet()) return;
  ChestTween* chest = chestProto.Instantiate(chestStartPosition + position);
  if (!chest) return;
  chest->StartTween();
  previousChest = chest;
}
