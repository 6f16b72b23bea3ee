#include "game/digging/DiggingRegistration.h"

#include "engine/core/Hooks.h"
#include "game/digging/DiggingSpot.h"
#include "game/digging/DiggingSpotDetector.h"
#include "game/digging/DiggingSpots.h"
#include "game/digging/DiggingTestingOverlay.h"

namespace Delvon {

void RegisterDigging() {
  Engine::Hooks::AddStaticReset(&Digging::DiggingSpots::ResetSharedState);
  Engine::Hooks::AddStaticReset(&Digging::DiggingSpot::ClearDiggingSpotSpawned);
  Engine::Hooks::AddStaticReset(&Digging::DiggingSpotDetector::ResetSharedValues);
  Engine::Hooks::AddStaticReset(&Digging::DiggingTestingOverlay::ResetInstance);
}

}  // namespace Delvon
