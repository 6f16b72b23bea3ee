/*
 * Collects spots as they announce themselves, picks the nearest one each frame and shows or hides
 * two markers for it. The per-frame search leaves its result in closestDiggingSpot, which the
 * dig-start handler later uses to decide which spot to forget. Both paths go through ShowHints,
 * which acts only on a change of visibility.
 */
#include "game/hints/DiggingSpotHint.h"

#include <algorithm>
#include <limits>

#include "engine/core/Node.h"
#include "game/digging/Digging.h"
#include "game/digging/DiggingSpot.h"

using Delvon::Digging::DiggingSpot;
using Engine::Vector3;

void DiggingSpotHint::OnCreated() {
  if (xHint) xHint->SetActive(false);
  if (arrowHint) arrowHint->SetActive(false);
  spotSpawned = DiggingSpot::DiggingSpotSpawned().Subscribe([this](DiggingSpot* spot) {
    if (spot) diggingSpots.emplace_back(spot);
  });
  if (digging)
    diggingStateChanged = digging->DiggingStateChanged.Subscribe(
        [this](bool isDigging, Vector3) { OnDiggingStateChanged(isDigging); });
}

void DiggingSpotHint::OnRemoved() {
  spotSpawned.Reset();
  diggingStateChanged.Reset();
}

void DiggingSpotHint::OnUpdate() {
  if (diggingSpots.empty()) return;
  const Vector3 player = playerTransform ? playerTransform->Position() : Vector3{};
  float best = std::numeric_limits<float>::max();
  DiggingSpot* closest = nullptr;
  for (const Engine::Ref<DiggingSpot>& known : diggingSpots) {
    DiggingSpot* spot = known.TryGet();
    // A spot removed from the scene keeps its entry in the list, so it has to be skipped here.
    if (!spot) continue;
    const float distance = Vector3::Distance(player, spot->Position());
    if (distance < best) {
      best = distance;
      closest = spot;
    }
  }
  closestDiggingSpot = closest;
  if (!closest || !(best < hintDistance)) {
    ShowHints(false);
    return;
  }
  ShowHints(true);
  const Vector3 at = closest->Position();
  if (xHint) xHint->SetPosition({at.x, CrossHeight, at.z});
  if (arrowHint) arrowHint->SetPosition({at.x, arrowHeight, at.z});
}

void DiggingSpotHint::OnDiggingStateChanged(bool isDigging) {
  if (!isDigging) return;
  ShowHints(false);
  const auto found = std::find(diggingSpots.begin(), diggingSpots.end(), closestDiggingSpot);
  // An empty reference stands for no spot, and a spot already dropped is not found; in both cases
  // the list stays as it is.
  if (!closestDiggingSpot.IsEmpty() && found != diggingSpots.end()) diggingSpots.erase(found);
}

void DiggingSpotHint::ShowHints(bool show) {
  // OnUpdate asks every frame, so without this the pop would restart each time and never finish.
  if (show == hintsVisible) return;
  // Has to come before the new tweens: completing a hide runs its callback, which switches the
  // marker off, and done later that would undo the activation below.
  if (xTween.IsPlaying()) xTween.Complete();
  if (arrowTween.IsPlaying()) arrowTween.Complete();
  Engine::TweenId tweens[2];
  Engine::Node* markers[2] = {xHint, arrowHint};
  for (int i = 0; i < 2; ++i) {
    Engine::Node* marker = markers[i];
    if (!marker) continue;
    if (show) {
      marker->SetLocalScale(Vector3::Zero());
      marker->SetActive(true);
      tweens[i] = Engine::Tweens::ScaleTo(*marker, Vector3::One(), PopDuration);
    } else {
      // The tween dies with its marker, so the callback never meets a removed node.
      tweens[i] = Engine::Tweens::ScaleTo(*marker, Vector3::Zero(), PopDuration)
                      .OnComplete([marker] { marker->SetActive(false); });
    }
  }
  xTween = tweens[0];
  arrowTween = tweens[1];
  hintsVisible = show;
}
