/*
 * Works out which prize is due by comparing the day number of the calendar's clock with that of
 * the last claim. Creation loads the prizes and the saved progress; the result of each recheck is
 * kept in availableDay. Changing the offset or the last claim time only saves, so a caller that
 * needs the new due day at once must call Recheck, or Claim, which rechecks first.
 */
#include "sdk/rewards/RewardCalendar.h"

#include <algorithm>
#include <memory>

#include "engine/core/Executor.h"
#include "engine/core/Hooks.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/io/Assets.h"
#include "engine/io/SaveStore.h"
#include "engine/math/Format.h"

namespace Sdk::Rewards {
namespace {

// Callers pass times of at least MinTime, so the division always rounds down to the start of a
// day.
std::int64_t DayOf(std::int64_t ticks) { return ticks / RewardCalendar::OneDay; }

}  // namespace

void RewardCalendar::RegisterHooks() { Engine::Hooks::AddStaticReset(&RewardCalendar::ResetStaticState); }

// `out` is replaced only on success; after a failed load it keeps what it held.
bool RewardCalendar::LoadPrizes(std::string_view fileName, std::vector<Prize>& out, std::string* error) {
  PrizeList list;
  if (!Engine::Assets::Load(fileName, list, error)) return false;
  out = std::move(list.Prizes);
  return true;
}

void RewardCalendar::OnCreated() {
  instance = this;
  if (prizes.empty() && !prizesAsset.empty()) {
    std::string error;
    if (!LoadPrizes(prizesAsset, prizes, &error)) Engine::Log::Error(error);
  }
  if (Engine::SaveStore::Exists(SaveKey)) progress = Engine::SaveStore::Load(SaveKey, CalendarProgress{});
  // Today is noted so that Tick does nothing until the day changes. The recheck comes after the
  // prizes are loaded, because an empty list makes nothing due.
  lastTickDay = DayOf(Now());
  Recheck();
}

void RewardCalendar::OnStart() {
  // The clock is set up; the news goes round the background executor like a platform
  // service's answer, so every component of the scene is enabled when it arrives.
  std::weak_ptr<int> live = alive;
  Engine::Executors::Background().Run([this, live] {
    Engine::MainThread::Post([this, live] {
      if (live.expired() || initializedRaised) return;
      initializedRaised = true;
      Recheck();
      initialised.Invoke(false, std::string());
    });
  });
}

void RewardCalendar::OnRemoved() {
  alive.reset();
  if (instance == this) instance = nullptr;
}

const Prize& RewardCalendar::GetPrize(int day) const {
  static const Prize none{};
  if (day < 1 || day > PrizeCount()) return none;
  return prizes[static_cast<size_t>(day - 1)];
}

void RewardCalendar::SetClockOffset(TimeSpan offset) {
  const std::int64_t clamped =
      std::clamp<std::int64_t>(offset, -Engine::WallClock::LastTicks, Engine::WallClock::LastTicks);
  // Both offsets lie within ±LastTicks and the skipped time within 0..LastTicks, so nothing
  // here overflows.
  const std::int64_t moved = clamped - progress.ClockOffset;
  std::int64_t& skipped = progress.SkippedSinceClaim;
  if (moved > 0) {
    // Comparing the remaining room avoids an oversized sum, and the cap keeps the value within the
    // range its saved field accepts. Moving the offset back takes skipped time away again, down to
    // 0.
    skipped = Engine::WallClock::LastTicks - skipped < moved ? Engine::WallClock::LastTicks : skipped + moved;
  } else {
    skipped = std::max<std::int64_t>(0, skipped + moved);
  }
  progress.ClockOffset = clamped;
  Save();
}

void RewardCalendar::SetLastClaimTime(std::int64_t ticks) {
  progress.LastClaimTime = std::clamp<std::int64_t>(ticks, MinTime, Engine::WallClock::LastTicks);
  Save();
}

std::int64_t RewardCalendar::Now() const {
  // Both terms lie within ±LastTicks, so the sum cannot overflow.
  return std::clamp<std::int64_t>(Engine::WallClock::Now() + progress.ClockOffset, MinTime,
                                  Engine::WallClock::LastTicks);
}

void RewardCalendar::Recheck() {
  if (prizes.empty()) {
    availableDay = 0;
    return;
  }
  const bool neverClaimed = progress.LastClaimedDay == 0 || progress.LastClaimTime == MinTime;
  const std::int64_t now = Now();
  // Calendar days count, not hours: a claim at 23:00 and a check at 01:00 the next day give 1.
  const std::int64_t days = DayOf(now) - DayOf(progress.LastClaimTime);
  // The days that passed without the skipped time: a skip never breaks the streak.
  const std::int64_t missed =
      DayOf(std::max<std::int64_t>(MinTime, now - progress.SkippedSinceClaim)) - DayOf(progress.LastClaimTime);
  if (neverClaimed) {
    availableDay = 1;
  } else if (days <= 0) {
    availableDay = 0;
  } else if (missed <= 1 && progress.LastClaimedDay < PrizeCount()) {
    availableDay = progress.LastClaimedDay + 1;
  } else {
    // A missed day, or the whole list claimed: the streak starts again.
    availableDay = 1;
  }
  // The broken streak is saved as no claimed day, so later rechecks take the neverClaimed branch
  // and keep offering day 1.
  if (availableDay == 1 && progress.LastClaimedDay != 0) {
    progress.LastClaimedDay = 0;
    Save();
  }
}

void RewardCalendar::Claim() {
  Recheck();
  if (availableDay == 0) return;
  const int day = availableDay;
  progress.LastClaimedDay = day;
  progress.LastClaimTime = Now();
  progress.SkippedSinceClaim = 0;
  availableDay = 0;
  Save();
  // The event comes last, after the claim is saved, so a handler sees the finished state and a
  // second Claim on the same day finds nothing due.
  prizeClaimed.Invoke(day);
}

// This measures elapsed time, unlike Recheck: two hours after a 23:00 claim the next prize is due,
// yet this is still false.
bool RewardCalendar::DayHasPassed() const {
  if (progress.LastClaimTime == MinTime) return false;
  const std::int64_t elapsed = Now() - progress.LastClaimTime;
  return elapsed >= OneDay && elapsed < 2 * OneDay;
}

TimeSpan RewardCalendar::TimeUntilNext() const {
  if (prizes.empty() || progress.LastClaimedDay == 0 || progress.LastClaimTime == MinTime) return 0;
  // The next prize falls due at the midnight after the last claim, so a claim at 18:00 leaves 6
  // hours.
  const std::int64_t next = (DayOf(progress.LastClaimTime) + 1) * OneDay;
  return std::max<std::int64_t>(0, next - Now());
}

std::string RewardCalendar::FormatTime(TimeSpan span) {
  const std::int64_t seconds = span / Engine::WallClock::TicksPerSecond;
  // A span of 93784 seconds is 26 hours, 3 minutes and 4 seconds, and prints as 02:03:04.
  const long long hours = (seconds / 3600) % 24;
  const long long minutes = (seconds / 60) % 60;
  return Engine::Format("{0:D2}:{1:D2}:{2:D2}", hours, minutes, static_cast<long long>(seconds % 60));
}

void RewardCalendar::Reset() {
  progress.LastClaimedDay = 0;
  // MinTime stands for never claimed, so the recheck below offers day 1 again if there are prizes.
  progress.LastClaimTime = MinTime;
  progress.SkippedSinceClaim = 0;
  Save();
  Recheck();
}

void RewardCalendar::Tick() {
  const std::int64_t today = DayOf(Now());
  // Any change of day counts, so a clock moved back also leads to a recheck.
  if (today == lastTickDay) return;
  lastTickDay = today;
  Recheck();
}

void RewardCalendar::Save() const { Engine::SaveStore::Save(SaveKey, progress); }

}  // namespace Sdk::Rewards
