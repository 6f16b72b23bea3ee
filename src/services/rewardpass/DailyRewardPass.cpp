#include "services/rewardpass/DailyRewardPass.h"

#include "engine/io/WallClock.h"

namespace DailyRewards {

namespace {

constexpr std::int64_t TicksPerHour = Engine::WallClock::TicksPerSecond * 3600;

bool WithinList(const DailyRewardPass& pass, int day) { return day >= 0 && day < pass.GetDailyRewardsCount(); }

}  // namespace

DailyReward DailyRewardPass::GetRewardData(int index) const {
  if (index < 0 || index >= GetDailyRewardsCount()) return {};
  return dailyRewards[static_cast<size_t>(index)];
}

bool DailyRewardPass::FreeRewardAvailable(const DailyRewardProgress& progress) const {
  if (!WithinList(*this, progress.CurrentDay)) return false;
  return progress.PreviousClaimTime == 0 || Engine::WallClock::Now() >= progress.NextRefreshTime;
}

void DailyRewardPass::ClaimReward(DailyRewardProgress& progress) const {
  if (!WithinList(*this, progress.CurrentDay)) return;
  const std::int64_t now = Engine::WallClock::Now();
  progress.PreviousClaimTime = now;
  progress.NextRefreshTime = NextRefreshTime(now);
  progress.CurrentDay += 1;
}

std::int64_t DailyRewardPass::NextRefreshTime(std::int64_t now) const {
  // Tick 0 is a midnight, so whole days of ticks land on midnights.
  const std::int64_t midnight = now - now % Engine::WallClock::TicksPerDay;
  const int hour = ((refreshTime % 24) + 24) % 24;
  std::int64_t next = midnight + hour * TicksPerHour;
  if (next < now) next += Engine::WallClock::TicksPerDay;
  // On the calendar's last day tomorrow does not exist: its last tick stands in.
  return next > Engine::WallClock::LastTicks ? Engine::WallClock::LastTicks : next;
}

}  // namespace DailyRewards
