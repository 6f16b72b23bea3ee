/*
 * Plays a haptic preset when the ring tier changes or a dig stops, with both subscriptions made on
 * creation so that no event raised from OnStart onward is missed.
 */
#include "game/digging/DiggingVibrations.h"

#include "game/digging/Digging.h"
#include "game/digging/DiggingSpotDetectorVisuals.h"

namespace Delvon::Digging {

void DiggingVibrations::ResetSharedValues() {
  baseInterval = 0;
  minInterval = 0;
  hapticsEnabled = true;
  timeBased = false;
}

void DiggingVibrations::OnCreated() {
  if (digging)
    stateChanged = digging->DiggingStateChanged.Subscribe(
        [this](bool isDigging, Engine::Vector3) { OnDiggingStateChanged(isDigging); });
  if (visuals)
    tierChanged = visuals->TierChanged.Subscribe([this](int change, bool green) { OnTierChanged(change, green); });
}

void DiggingVibrations::OnRemoved() {
  stateChanged.Reset();
  tierChanged.Reset();
}

void DiggingVibrations::OnTierChanged(int change, bool green) {
  if (!hapticsEnabled || timeBased || levelEnded) return;
  // Leaving the found state for two of three rings is a change of -1 without green, so it plays
  // farther.
  if (change > 0 || green) {
    Engine::Haptics::PlayPreset(closer);
  } else if (change < 0) {
    Engine::Haptics::PlayPreset(farther);
  }
}

void DiggingVibrations::OnDiggingStateChanged(bool isDigging) {
  // Unlike the tier presets, this one ignores timeBased.
  if (hapticsEnabled && !levelEnded && !isDigging) Engine::Haptics::PlayPreset(diggingFinished);
}

}  // namespace Delvon::Digging
