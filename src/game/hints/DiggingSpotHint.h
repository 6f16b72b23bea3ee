#pragma once
// Marks the nearest known undug spot once the character comes within `hintDistance` of it: a
// cross on the ground at the spot (height 0.1) and an arrow floating above it (`arrowHeight`).
//
// It knows the spots that announce themselves (DiggingSpot::DiggingSpotSpawned) after it is
// created. Every frame it finds the nearest of them to the character (ties keep the earlier
// one); the markers show while that distance is strictly below `hintDistance`, else they hide.
// When a dig starts the markers hide and the nearest spot of the last search leaves the list
// (the spot being dug is taken to be the nearest one), so it is never hinted again; a dig
// ending changes nothing.
//
// The markers pop: showing sets their scales to 0, activates them and grows them to 1 in 0.3 s;
// hiding shrinks them to 0 in 0.3 s and deactivates each at the end. A change of mind while a
// pop runs completes that pop at once first (a hide in progress deactivates its markers).
// Both marker nodes are switched off when the component is created. Null references are skipped.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Node;
}
namespace Delvon::Digging {
class Digging;
class DiggingSpot;
}  // namespace Delvon::Digging

class DiggingSpotHint : public Engine::Component {
 public:
  static constexpr float PopDuration = 0.3f;
  static constexpr float CrossHeight = 0.1f;

  // Settings.
  Delvon::Digging::Digging* digging = nullptr;
  Engine::Node* playerTransform = nullptr;
  Engine::Node* xHint = nullptr;      // the cross
  Engine::Node* arrowHint = nullptr;  // the arrow
  float arrowHeight = 0;
  float hintDistance = 0;

  bool HintsVisible() const { return hintsVisible; }
  // The spots it still knows, in the order they announced themselves (removed ones read empty).
  const std::vector<Engine::Ref<Delvon::Digging::DiggingSpot>>& KnownSpots() const { return diggingSpots; }

  void OnCreated() override;
  void OnUpdate() override;
  void OnRemoved() override;

 private:
  void OnDiggingStateChanged(bool isDigging);
  void ShowHints(bool show);

  std::vector<Engine::Ref<Delvon::Digging::DiggingSpot>> diggingSpots;
  Engine::Ref<Delvon::Digging::DiggingSpot> closestDiggingSpot;
  Engine::TweenId xTween;
  Engine::TweenId arrowTween;
  bool hintsVisible = false;
  Engine::Subscription spotSpawned;
  Engine::Subscription diggingStateChanged;
};
