#include "game/state/OfflineReward.h"

#include <algorithm>
#include <limits>

#include "engine/core/Hooks.h"
#include "engine/core/Log.h"
#include "engine/io/SaveStore.h"
#include "engine/io/WallClock.h"
#include "engine/math/Mathf.h"
#include "game/state/PersistentManager.h"
#include "game/state/PlayerTreasure.h"

namespace {

constexpr std::int64_t ticksPerHour = Engine::WallClock::TicksPerSecond * 3600;
// 9999-12-31T23:59:59.9999999, the last tick a date-time can have.
constexpr std::int64_t lastCalendarTick = Engine::WallClock::LastTicks;

// A saved tick count can be any 64-bit number; held to the calendar, two of them always
// subtract without overflow.
std::int64_t AsDateTime(std::int64_t ticks) { return std::clamp<std::int64_t>(ticks, 0, lastCalendarTick); }

}  // namespace

OfflineReward::SaveData OfflineReward::data{};

void OfflineReward::RegisterHooks() {
  Engine::Hooks::AddStaticReset(&OfflineReward::ResetStaticState);
  Engine::Hooks::AddLoadTime(&OfflineReward::Initialize);
}

void OfflineReward::ResetStaticState() {
  data = SaveData{};
  initialized = false;
}

void OfflineReward::Initialize() {
  if (initialized) return;
  Delvon::CreatePersistentManagerNode<OfflineReward>(NodeName);
  Delvon::LoadSavedRecord(SaveKey, data);
  if (data.PreviousClaimTime == 0) data.PreviousClaimTime = AsDateTime(Engine::WallClock::Now());
  initialized = true;
}

int OfflineReward::Level() { return data.Level; }
int OfflineReward::LevelUpCost() { return data.LevelUpCost; }

void OfflineReward::LevelUp() {
  data.Level = Engine::Mathf::SaturateToInt(static_cast<double>(data.Level) + 1);
  data.LevelUpCost = Engine::Mathf::SaturateToInt(static_cast<double>(data.LevelUpCost) + data.LevelCostIncrease);
}

double OfflineReward::TimeSincePreviousClaim() {
  const std::int64_t past = AsDateTime(data.PreviousClaimTime);
  const std::int64_t now = AsDateTime(Engine::WallClock::Now());
  const double hours = static_cast<double>(past - now) / static_cast<double>(ticksPerHour);
  Engine::Log::Info("PAST {0} NOW {1} DIFF {2}", Engine::WallClock::ToIso(past), Engine::WallClock::ToIso(now),
                    hours);
  // `hours` is negative when now is later. A clock now before the claim (set back, or a
  // timezone change) counts as no time at all: turning it back must not earn coins.
  return static_cast<double>(Engine::Mathf::Max(-static_cast<float>(hours), 0.0f));
}

int OfflineReward::AccumulatedRewards(double timeSinceLastClaim) {
  // 64-bit, so no saved level or reward can overflow the per-period amount.
  const std::int64_t perPeriod =
      static_cast<std::int64_t>(data.BaseReward) + static_cast<std::int64_t>(data.Level) * data.PerLevelIncrease;
  const double amount = timeSinceLastClaim / static_cast<double>(data.WaitTimeHours) * static_cast<double>(perPeriod);
  // A double beyond the float range has no float to become; held at the range's ends it still
  // saturates the int below. NaN passes through and becomes 0.
  constexpr double floatMax = std::numeric_limits<float>::max();
  return Engine::Mathf::RoundToInt(static_cast<float>(std::clamp(amount, -floatMax, floatMax)));
}

void OfflineReward::Claim() {
  data.AmountToBeClaimed = Engine::Mathf::SaturateToInt(static_cast<double>(data.AmountToBeClaimed) +
                                                        AccumulatedRewards(TimeSincePreviousClaim()));
  Delvon::GameData::PlayerTreasure::AddCoins(data.AmountToBeClaimed);
  data.AmountToBeClaimed = 0;
  // With the clock behind the last claim, the claim time stays: taking it back to the earlier
  // "now" would pay the same hours again once the clock is put right.
  const std::int64_t now = Engine::WallClock::Now();
  if (AsDateTime(now) >= AsDateTime(data.PreviousClaimTime)) data.PreviousClaimTime = AsDateTime(now);
}

void OfflineReward::SaveRecord() { Engine::SaveStore::Save(SaveKey, data); }
