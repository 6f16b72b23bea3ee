/*
 * Creates the timer on a node of its own and copies the duration and the objects it acts on into
 * it; pointers left null are passed on as null.
 */
#include "scenes/TimerRig.h"

#include "engine/core/Node.h"
#include "game/digging/CountDownTimer.h"

namespace Delvon::Scenes {

Digging::CountDownTimer* BuildTimerRig(const TimerRigSettings& settings) {
  auto* timer = Engine::Node::Create("Level Timer")->AddComponent<Digging::CountDownTimer>();
  timer->defaultDuration = settings.timer.Duration;
  timer->digging = settings.digging;
  timer->playerMovement = settings.movement;
  timer->diggingSpotDetector = settings.detector;
  timer->diggingVibrations = settings.vibrations;
  return timer;
}

}  // namespace Delvon::Scenes
