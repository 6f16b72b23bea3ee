#pragma once
// A digging spot: a place where treasure is buried, `Depth` units deep (default 9; copies take
// the spot list's template depth) and dug `Progress` units so far (0 at creation, always kept
// within 0..Depth).
//
// Each spot announces itself through the static `DiggingSpotSpawned` when it first becomes
// active. When any spot is removed from its scene, `DiggingSpotSpawned` loses every subscriber
// (the next scene's listeners subscribe again), and the spot leaves the shared spot list, so the
// list never holds a spot whose scene has gone.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"

namespace Delvon::Digging {

class DiggingSpot : public Engine::Component {
 public:
  float Depth = 9;
  float Progress = 0;

  // Fired with the spot when it first becomes active.
  static Engine::Event<DiggingSpot*>& DiggingSpotSpawned();
  // Drops every subscriber of `DiggingSpotSpawned` (their subscriptions go inactive).
  static void ClearDiggingSpotSpawned();

  // Adds `speed` (the amount dug this step; may be negative) to Progress, clamps Progress to
  // 0..Depth and returns Progress / Depth within 0..1. A spot of depth 0 or less has nothing
  // to dig: its Progress stays 0 and it reports 1.
  float Dig(float speed);

  Engine::Vector3 Position() const;

  ~DiggingSpot() override;
  void OnStart() override;
  void OnRemoved() override;
};

}  // namespace Delvon::Digging
