/*
 * Gives each undug spot counted at start a guider of its own, then on request sends the guiders
 * out by index and stops them by a timed task or when a dig ends. The guiders are made once in
 * OnStart, and StartGuiding reuses them.
 */
#include "game/hints/TreasureGuideManager.h"

#include "engine/core/Node.h"
#include "game/digging/Digging.h"
#include "game/digging/DiggingSpot.h"
#include "game/digging/DiggingSpots.h"

using Delvon::Digging::DiggingSpots;

void TreasureGuideManager::OnStart() {
  treasureCount = DiggingSpots::GetDiggingSpotCount();
  if (digging)
    diggingStateChanged = digging->DiggingStateChanged.Subscribe([this](bool isDigging, Engine::Vector3) {
      // Only the count is refreshed; the number of guiders stays as made at start.
      treasureCount = DiggingSpots::GetDiggingSpotCount();
      if (!isDigging) StopAllGuides();
    });
  if (proto.IsSet()) {
    treasureGuiders.reserve(static_cast<size_t>(treasureCount));
    for (int i = 0; i < treasureCount; ++i)
      treasureGuiders.emplace_back(proto.Instantiate(GetNode().Position(), Engine::Quaternion::Identity(), &GetNode()));
  }
  StopAllGuides();
}

void TreasureGuideManager::OnRemoved() { diggingStateChanged.Reset(); }

void TreasureGuideManager::StartGuiding() {
  const Engine::Vector3 player = playerTransform ? playerTransform->Position() : Engine::Vector3{};
  const int spots = DiggingSpots::GetDiggingSpotCount();
  // Both limits matter: with 5 guiders and 3 spots left, guiders 0 to 2 set off and the rest are
  // not started.
  for (int i = 0; i < spots && i < static_cast<int>(treasureGuiders.size()); ++i)
    if (TreasureGuider* guider = treasureGuiders[static_cast<size_t>(i)].TryGet())
      guider->StartGuiding(DiggingSpots::GetDiggingSpot(i)->Position(), player);
  StartTask(StopGuidingLater());
}

Engine::FrameTask TreasureGuideManager::StopGuidingLater() {
  co_await Engine::WaitSeconds{GuideDuration};
  StopAllGuides();
}

void TreasureGuideManager::StopAllGuides() {
  for (const Engine::Ref<TreasureGuider>& known : treasureGuiders)
    if (TreasureGuider* guider = known.TryGet()) guider->StopGuiding();
}
