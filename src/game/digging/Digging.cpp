#include "game/digging/Digging.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/visual/Animator.h"
#include "game/digging/DiggingSpotDetector.h"
#include "game/digging/DiggingSpots.h"
#include "game/state/DiggingLevelProgress.h"
#include "game/state/EnergyLevel.h"
#include "player/PlayerMovement.h"

namespace Delvon::Digging {

void Digging::OnStart() {
  if (diggingSpotDetector)
    spotFound = diggingSpotDetector->DiggingSpotFound.Subscribe(
        [this](DiggingSpot* spot) { OnDiggingSpotFound(spot); });
}

void Digging::OnRemoved() { spotFound.Reset(); }

float Digging::CurrentDiggingPower() { return DiggingLevelProgress::CurrentDiggingPower(); }

void Digging::OnDiggingSpotFound(DiggingSpot* spotToDig) {
  if (!spotToDig || isDigging) return;
  if (playerModel) playerModel->LookAt(spotToDig->Position());
  StartTask(Dig(spotToDig));
}

void Digging::SetDiggingState(bool digging, Engine::Vector3 currentDiggingSpot) {
  Engine::Log::Info("DiggingStateChange {0}", digging);
  if (playerControls) {
    // Leaving a dig hands back only what the level still allows: once time is up the character
    // may turn but not walk, and while the energy is spent it stays down (the drainer lets it
    // up again if energy comes back).
    const bool energySpent = EnergyLevel::CurrentEnergy() <= 0;
    playerControls->CanMove = !digging && !levelFinished && !energySpent;
    playerControls->CanTurn = !digging && !energySpent;
  }
  if (playerAnimator) playerAnimator->SetBool("Chopping", digging);
  isDigging = digging;
  DiggingStateChanged.Invoke(digging, currentDiggingSpot);
}

Engine::FrameTask Digging::Dig(Engine::Ref<DiggingSpot> spotToDig) {
  // Spots stay in place; the position is kept so the state can be left even if the spot's node
  // were removed mid-dig.
  Engine::Vector3 position = spotToDig->Position();
  Engine::Log::Info("Start Digging");
  SetDiggingState(true, position);
  while (DiggingSpot* spot = spotToDig.TryGet()) {
    position = spot->Position();
    if (spot->Progress < spot->Depth) {
      if (levelFinished) {
        SetDiggingState(false, position);
        co_return;
      }
      if (EnergyLevel::CurrentEnergy() > 0) {
        const float amount = CurrentDiggingPower() * Engine::Time::DeltaTime();
        const float normalized = spot->Dig(amount);
        DugAmount.Invoke(amount);
        DiggingProgressChanged.Invoke(normalized);
        co_await Engine::NextFrame{};
        continue;
      }
    }
    if (EnergyLevel::CurrentEnergy() > 0) {
      if (diggingSpots) diggingSpots->RemovePosition(spot);
      StartTask(Celebration());
    }
    if (playerModel) playerModel->SetLocalRotation(Engine::Quaternion::Identity());
    SetDiggingState(false, position);
    co_return;
  }
  SetDiggingState(false, position);
}

Engine::FrameTask Digging::Celebration() {
  co_await Engine::WaitSeconds{danceDelay};
  if (playerAnimator) playerAnimator->SetTrigger("Victory");
}

}  // namespace Delvon::Digging
