#include "game/digging/DiggingSpot.h"

#include <memory>

#include "engine/core/Node.h"
#include "engine/math/Mathf.h"
#include "game/digging/DiggingSpots.h"

namespace Delvon::Digging {
namespace {

// Never destroyed: spot nodes still alive at exit must not outlive the event they read.
std::unique_ptr<Engine::Event<DiggingSpot*>>& SpawnedEvent() {
  static auto* holder = new std::unique_ptr<Engine::Event<DiggingSpot*>>(
      std::make_unique<Engine::Event<DiggingSpot*>>());
  return *holder;
}

}  // namespace

Engine::Event<DiggingSpot*>& DiggingSpot::DiggingSpotSpawned() { return *SpawnedEvent(); }

void DiggingSpot::ClearDiggingSpotSpawned() {
  // A fresh event: the old one's subscriptions expire with it, and an invocation running right
  // now keeps its own state alive until it returns.
  SpawnedEvent() = std::make_unique<Engine::Event<DiggingSpot*>>();
}

float DiggingSpot::Dig(float speed) {
  const float depth = Engine::Mathf::Max(Depth, 0.0f);
  Progress = Engine::Mathf::Clamp(Progress + speed, 0.0f, depth);
  if (!(depth > 0.0f)) return 1.0f;
  return Engine::Mathf::Clamp01(Progress / depth);
}

Engine::Vector3 DiggingSpot::Position() const { return GetNode().Position(); }

DiggingSpot::~DiggingSpot() { DiggingSpots::Unlist(this); }

void DiggingSpot::OnStart() { DiggingSpotSpawned().Invoke(this); }

void DiggingSpot::OnRemoved() {
  DiggingSpots::Unlist(this);
  ClearDiggingSpotSpawned();
}

}  // namespace Delvon::Digging
