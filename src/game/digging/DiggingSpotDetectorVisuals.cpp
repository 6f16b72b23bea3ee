/*
 * Turns the detector's search into lit rings and draws the range circle. OnUpdate reduces the
 * frame to a ring count and a found flag, and UpdateColors announces a change of either before it
 * paints the sprites and stores both. The digging subscription only sets isDigging, so a dig shows
 * in the rings at the next OnUpdate.
 */
#include "game/digging/DiggingSpotDetectorVisuals.h"

#include "engine/core/Node.h"
#include "engine/math/Quaternion.h"
#include "engine/visual/LineRenderer.h"
#include "engine/visual/SpriteRenderer.h"
#include "game/digging/Digging.h"
#include "game/digging/DiggingSpotDetector.h"
#include "game/digging/DiggingSpots.h"

namespace Delvon::Digging {

using Engine::Vector3;

namespace {
constexpr int RangeCircleCorners = 50;
}

void DiggingSpotDetectorVisuals::ResetSharedValues() { closestDropOff = 0.1f; }

void DiggingSpotDetectorVisuals::DrawShape(Engine::LineRenderer& renderer, int corners, float radius, Vector3 up,
                                           Vector3 horizontal) {
  if (corners <= 0) {
    renderer.SetPositionCount(0);
    return;
  }
  renderer.SetPositionCount(corners + 1);
  const Engine::Quaternion turn = Engine::Quaternion::AngleAxis(360.0f / static_cast<float>(corners), up);
  Vector3 v = horizontal * radius;
  for (int i = 0; i < corners; ++i) {
    renderer.SetPosition(i, v);
    v = turn * v;
  }
  // Copies the first point instead of using the last turned one, so rounding over the turns cannot
  // leave a gap in the outline.
  renderer.SetPosition(corners, renderer.GetPosition(0));
}

void DiggingSpotDetectorVisuals::DrawRangeCircle() {
  if (attachedLineRenderer)
    DrawShape(*attachedLineRenderer, RangeCircleCorners, DiggingSpotDetector::customMaxDistance, Vector3::Up(),
              Vector3::Right());
}

void DiggingSpotDetectorVisuals::OnStart() {
  DrawRangeCircle();
  if (digging) {
    stateChanged = digging->DiggingStateChanged.Subscribe([this](bool digs, Vector3) { isDigging = digs; });
    progressChanged = digging->DiggingProgressChanged.Subscribe([](float) {});
  }
}

void DiggingSpotDetectorVisuals::OnRemoved() {
  stateChanged.Reset();
  progressChanged.Reset();
}

void DiggingSpotDetectorVisuals::OnUpdate() {
  // Returning here skips UpdateColors, so the stored tier stays too and no TierChanged is raised.
  if (DiggingSpots::GetDiggingSpotCount() <= 0) return;
  DiggingSpot* spot = nullptr;
  // The search must succeed before spot is used: on failure it may hold a spot that is out of
  // range.
  if (!detector || !detector->FindDiggingPosition(spot) || isDigging) {
    UpdateColors(0, false);
    return;
  }
  const int rings = static_cast<int>(trackerVisual.size());
  if (detector->InRangeToDig()) {
    UpdateColors(rings, true);
    return;
  }
  const Engine::Node& player = playerTransform ? *playerTransform : GetNode();
  const float d = Vector3::Distance(player.Position(), spot->Position());
  const float max = DiggingSpotDetector::customMaxDistance;
  int count = 0;
  if (rings > 1) {
    // With range 5, trigger distance 2.2 and three rings the step is 1.4 and the thresholds are 5
    // and 3.6, so a distance of 4 lights one ring and 3 lights two. The loop never lights the last
    // ring; that is left to the found state. A single ring would divide by zero, hence the check
    // above.
    const float step = (max - DiggingSpotDetector::GetDiggingTriggerDistance()) / static_cast<float>(rings - 1);
    float threshold = max;
    for (int i = 0; i < rings - 1; ++i) {
      if (d < threshold) ++count;
      threshold -= step;
    }
  }
  UpdateColors(count, false);
}

void DiggingSpotDetectorVisuals::UpdateColors(int activeCount, bool green) {
  // Must run before the fields below are stored, since the change is taken against the old count:
  // from three found rings to none it is -3.
  if (activeCount != currentTier || green != greenRange) TierChanged.Invoke(activeCount - currentTier, green);
  for (size_t i = 0; i < trackerVisual.size(); ++i) {
    Engine::SpriteRenderer* ring = trackerVisual[i];
    if (!ring) continue;
    if (activeCount == 0) {
      ring->color = isDigging ? diggingSpotFound : Engine::Color::Clear();
    } else if (green) {
      ring->color = diggingSpotFound;
    } else {
      ring->color = static_cast<int>(i) < activeCount ? activeColor : defaultColor;
    }
  }
  greenRange = green;
  currentTier = activeCount;
}

void DiggingSpotDetectorVisuals::OnEdited() {
  DrawRangeCircle();
  for (Engine::SpriteRenderer* ring : trackerVisual)
    if (ring) ring->color = defaultColor;
  closestDropOff = finalDropOff;
}

}  // namespace Delvon::Digging
