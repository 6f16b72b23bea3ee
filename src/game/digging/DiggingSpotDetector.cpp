/*
 * Finds the live digging spot nearest to the character and reports it once it is close enough to
 * dig. OnUpdate searches, sets the movement's shared closeness flag, remembers the spot and fires
 * DiggingSpotFound if the range, the trigger mode and the controller allow it. The distances in
 * use are shared by all detectors, and OnEdited overwrites them with one instance's settings.
 */
#include "game/digging/DiggingSpotDetector.h"

#include <vector>

#include "engine/core/Node.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Input.h"
#include "game/digging/Digging.h"
#include "game/digging/DiggingSpots.h"
#include "game/state/EnergyLevel.h"
#include "player/PlayerMovement.h"

namespace Delvon::Digging {

using Corvane::Players::PlayerMovement;

void DiggingSpotDetector::ResetSharedValues() {
  FingerLiftTrigger = false;
  customTriggerDistance = 2.2f;
  customManualDigDistance = 2.2f;
  customMaxDistance = 5.0f;
}

float DiggingSpotDetector::GetMaxDistance() { return customMaxDistance; }

float DiggingSpotDetector::GetDiggingTriggerDistance() {
  return FingerLiftTrigger ? customManualDigDistance : customTriggerDistance;
}

Engine::Node& DiggingSpotDetector::Attached() const {
  return attachedTransform ? *attachedTransform : GetNode();
}

// Callers must go by the return value: when no spot is within the maximum distance, the out
// parameter still holds the first live spot, or null if there is none. Of two spots equally near,
// the one earlier in the list wins.
bool DiggingSpotDetector::FindDiggingPosition(DiggingSpot*& closestPosition) const {
  const std::vector<DiggingSpot*>& live = DiggingSpots::LiveSpots();
  closestPosition = live.empty() ? nullptr : live.front();
  const Engine::Vector3 from = Attached().Position();
  float best = Engine::Mathf::Infinity;
  for (DiggingSpot* spot : live) {
    const float d = Engine::Vector3::Distance(from, spot->Position());
    if (d < best && d <= customMaxDistance) {
      closestPosition = spot;
      best = d;
    }
  }
  return best <= customMaxDistance;
}

float DiggingSpotDetector::GetNormalizedDistanceToClosestTreasure() const {
  // No spots left reads 0, the same as standing within digging distance, whereas spots that are
  // all too far away read 1.
  if (DiggingSpots::GetDiggingSpotCount() <= 0) return 0.0f;
  DiggingSpot* spot = nullptr;
  if (!FindDiggingPosition(spot)) return 1.0f;
  return NormalizedDistanceTo(*spot);
}

float DiggingSpotDetector::NormalizedDistanceTo(const DiggingSpot& spot) const {
  const Engine::Node& player = playerTransform ? *playerTransform : Attached();
  const float d = Engine::Vector3::Distance(player.Position(), spot.Position());
  const float t = GetDiggingTriggerDistance();
  const float span = customMaxDistance - t;
  // A maximum at or below the trigger distance leaves no range to divide by, so the result becomes
  // a plain step.
  if (!(span > 0.0f)) return d < t ? 0.0f : 1.0f;
  // With a trigger distance of 2.2 and a maximum of 5, a spot 3.6 away gives 1.4 / 2.8 = 0.5.
  return Engine::Mathf::Clamp01((d - t) / span);
}

bool DiggingSpotDetector::InRangeToDig() const {
  const DiggingSpot* spot = closestDiggingSpot.TryGet();
  if (!spot) return false;
  // The comparison is strict: a spot at exactly the trigger distance is not yet in range.
  return Engine::Vector3::Distance(Attached().Position(), spot->Position()) <
         GetDiggingTriggerDistance();
}

bool DiggingSpotDetector::FingerLifted() {
  return Engine::Input::TouchCount() == 0 && !Engine::Input::GetMouseButton(0);
}

void DiggingSpotDetector::LevelEnded() { levelEnded = true; }

// Looked up once, so a playerControls set after the start is not noticed; without one, distances
// are measured from the attached node.
void DiggingSpotDetector::OnStart() { playerTransform = playerControls ? &playerControls->GetNode() : nullptr; }

void DiggingSpotDetector::OnUpdate() {
  if (DiggingSpots::GetDiggingSpotCount() <= 0 || levelEnded || EnergyLevel::CurrentEnergy() <= 0) return;
  DiggingSpot* spot = nullptr;
  if (!FindDiggingPosition(spot)) {
    PlayerMovement::IsCloseToTreasure = false;
    return;
  }
  // The spot just found is the one the normalised distance would search for again.
  PlayerMovement::IsCloseToTreasure = NormalizedDistanceTo(*spot) < 1.0f;
  // Has to be stored before InRangeToDig is called, which measures to this member and not to the
  // local spot.
  closestDiggingSpot = spot;
  const bool triggerAllows = !FingerLiftTrigger || FingerLifted();
  const bool busy = digging && digging->IsDigging();
  // Fires again in each update where the conditions hold, until a dig makes the controller busy.
  // With no controller set, busy stays false.
  if (InRangeToDig() && triggerAllows && !busy) DiggingSpotFound.Invoke(spot);
}

void DiggingSpotDetector::OnEdited() {
  customTriggerDistance = triggerDistance;
  customMaxDistance = maxDistance;
  customManualDigDistance = manualDigDistance;
}

}  // namespace Delvon::Digging
