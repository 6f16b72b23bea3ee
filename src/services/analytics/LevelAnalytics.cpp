/*
 * Gathers one level's digging results and reports them once to both analytics services. OnStart()
 * advances the level number and subscribes to the digging spots, the timer and the energy events;
 * their handlers update the counters. The report goes out when the last spot is dug or the time
 * runs out, whichever comes first. OnRemoved() drops the subscriptions.
 */
#include "services/analytics/LevelAnalytics.h"

#include <cstdint>

#include "engine/core/Hooks.h"
#include "engine/math/Format.h"
#include "game/digging/CountDownTimer.h"
#include "game/digging/DiggingSpots.h"
#include "game/state/EnergyLevel.h"
#include "sdk/analytics/AppPlatform.h"
#include "sdk/analytics/GameplayAnalytics.h"

namespace Delvon::Services {

void LevelAnalytics::OnStart() {
  ++level;
  // Both the spots and the timer are optional; a missing one simply never triggers its report.
  if (diggingSpots)
    spotCountChanged = diggingSpots->DiggingSpotCountChanged.Subscribe([this](int count) { OnSpotCountChanged(count); });
  if (countDownTimer) noTimeLeft = countDownTimer->NoTimeLeft.Subscribe([this] { OnNoTimeLeft(); });
  energySpent = EnergyLevel::OutOfEnergy.Subscribe([this] { outOfEnergy = true; });
  energyRestored = EnergyLevel::EnergyRestored.Subscribe([this] { outOfEnergy = false; });
}

void LevelAnalytics::OnRemoved() {
  // The handlers capture `this`, so they must not outlive the component.
  spotCountChanged.Reset();
  noTimeLeft.Reset();
  energySpent.Reset();
  energyRestored.Reset();
}

void LevelAnalytics::OnSpotCountChanged(int count) {
  // Each notification counts as one treasure, whatever the size of the change; the count passed in
  // is what remains.
  ++treasuresDugUp;
  treasuresRemaining = count;
  if (count != 0) return;
  if (countDownTimer) timeRemaining = countDownTimer->GetRemainingTime();
  LogLevel();
}

void LevelAnalytics::OnNoTimeLeft() {
  // Time running out while energy is spent is not reported; EnergyRestored lifts this again.
  if (outOfEnergy) return;
  LogLevel();
}

void LevelAnalytics::LogLevel() {
  // Both triggers can fire in one level, and only the first may report.
  if (logged) return;
  logged = true;
  using Sdk::Analytics::GameplayAnalytics;
  Sdk::Analytics::PlatformAnalytics::LogEvent(
      LevelEventName, {{"level", std::int64_t{level}},
                       {"treasures_dug_up", std::int64_t{treasuresDugUp}},
                       {"treasures_remaining", std::int64_t{treasuresRemaining}},
                       {"time_remaining", static_cast<double>(timeRemaining)}});
  // The level is part of the event name, so level 3 reports as "Treasures_Dug_Up:Level_3" with the
  // count as its value.
  GameplayAnalytics::NewDesignEvent(Engine::Format("Treasures_Dug_Up:Level_{0}", level),
                                    static_cast<float>(treasuresDugUp));
  GameplayAnalytics::NewDesignEvent(Engine::Format("treasures_remaining:Level_{0}", level),
                                    static_cast<float>(treasuresRemaining));
  GameplayAnalytics::NewDesignEvent(Engine::Format("time_remaining:Level_{0}", level), timeRemaining);
}

void LevelAnalytics::RegisterHooks() { Engine::Hooks::AddStaticReset(&LevelAnalytics::ResetStaticState); }

}  // namespace Delvon::Services
