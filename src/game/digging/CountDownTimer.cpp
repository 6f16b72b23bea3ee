/*
 * Counts a level's time down and shuts the digging down when it runs out. The remaining time is
 * worked out afresh from the start time in each update, not summed from frame times: 60 seconds
 * started at game time 5 read 45 at game time 20.
 */
#include "game/digging/CountDownTimer.h"

#include "engine/core/Time.h"
#include "game/digging/Digging.h"
#include "game/digging/DiggingSpotDetector.h"
#include "game/digging/DiggingSpots.h"
#include "game/digging/LevelEndHandler.h"
#include "player/PlayerMovement.h"

namespace Delvon::Digging {

void CountDownTimer::OnCreated() { remainingTime = defaultDuration; }

void CountDownTimer::OnStart() { startingTime = Engine::Time::GameTime(); }

void CountDownTimer::OnUpdate() {
  // There is no return here, so if the time runs out in this same update the steps below still
  // happen.
  if (DiggingSpots::GetDiggingSpotCount() == 0) SetEnabled(false);
  remainingTime = defaultDuration - (Engine::Time::GameTime() - startingTime);
  if (remainingTime > 0) return;
  NoTimeLeft.Invoke();
  remainingTime = 0;
  SetEnabled(false);
  if (digging) digging->CancelDigging();
  if (playerMovement) playerMovement->CanMove = false;
  if (diggingVibrations) diggingVibrations->LevelEnd();
  if (diggingSpotDetector) diggingSpotDetector->LevelEnded();
}

}  // namespace Delvon::Digging
