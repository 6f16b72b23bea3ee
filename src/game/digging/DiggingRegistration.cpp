/*
 * Hands the digging classes' static reset functions to the engine's hooks, so that values kept in
 * statics do not carry over from one app start to the next. A class in this folder that gains
 * shared state needs its own reset function and an entry here.
 */
#include "game/digging/DiggingRegistration.h"

#include "engine/core/Hooks.h"
#include "game/digging/DiggingSpot.h"
#include "game/digging/DiggingSpotDetector.h"
#include "game/digging/DiggingSpotDetectorVisuals.h"
#include "game/digging/DiggingSpots.h"
#include "game/digging/DiggingTestingOverlay.h"
#include "game/digging/DiggingVibrations.h"

namespace Delvon {

void RegisterDigging() {
  Engine::Hooks::AddStaticReset(&Digging::DiggingSpots::ResetSharedState);
  Engine::Hooks::AddStaticReset(&Digging::DiggingSpot::ClearDiggingSpotSpawned);
  Engine::Hooks::AddStaticReset(&Digging::DiggingSpotDetector::ResetSharedValues);
  Engine::Hooks::AddStaticReset(&Digging::DiggingTestingOverlay::ResetInstance);
  Engine::Hooks::AddStaticReset(&Digging::DiggingSpotDetectorVisuals::ResetSharedValues);
  Engine::Hooks::AddStaticReset(&Digging::DiggingVibrations::ResetSharedValues);
}

}  // namespace Delvon
