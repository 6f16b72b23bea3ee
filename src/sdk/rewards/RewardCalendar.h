#pragma once
// A stand-in for the platform's daily-reward calendar: one prize per calendar day in a row.
//
// Days: the prize of day 1 is due on a first start. Once a prize is claimed the next day's prize
// is due from the next local midnight on (of the calendar's clock: the wall clock plus the clock
// offset); a calendar day passed without a claim restarts the streak at day 1, and so does the
// day after the last prize of the list. Nothing is due while the last claim lies on the
// current calendar day (or later, when the wall clock was set back).
//
// Moving the clock offset forward skips days, it never misses one: the days it added since the
// last claim do not count towards a restart. So the rewarded-video skip (a day on the offset,
// then a claim) always claims the day after the last one, even when it comes after midnight
// with the next prize already due; only days that pass on the wall clock break a streak.
//
// Progress (the last claimed day, the last claim time, the clock offset and how far the offset
// moved forward since the last claim) lives in the save store under "DailyRewardCalendar", read
// when the component is created and written at every change, so a streak survives restarts. A
// damaged file is moved aside (the store logs it) and the streak starts again.
//
// Prizes come from a data asset ("daily_rewards.json": {"Prizes": [{"Unit": "Coins", "Amount":
// 50, "Picture": "coins"}, ...]}) when `prizes` is empty at creation; an asset that does not
// load is logged and leaves the calendar empty.
//
// `initialised` is raised once, from the background executor handing back to the main thread,
// after every component of the first frame has been enabled. One calendar is the shared
// instance: the last one created, until it is removed. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/io/Json.h"
#include "engine/io/WallClock.h"

namespace Sdk::Rewards {

struct Prize {
  std::string Unit;
  int Amount = 0;
  std::string Picture;  // sprite name

  static constexpr auto Fields() {
    return std::make_tuple(Engine::Field("Unit", &Prize::Unit), Engine::Field("Amount", &Prize::Amount).AtLeast(0),
                           Engine::Field("Picture", &Prize::Picture));
  }
};

struct PrizeList {
  std::vector<Prize> Prizes;
  static constexpr auto Fields() { return std::make_tuple(Engine::Field("Prizes", &PrizeList::Prizes)); }
};

// The saved progress. Times are wall-clock ticks (see WallClock); 0 is the smallest date, "never".
struct CalendarProgress {
  int LastClaimedDay = 0;
  std::int64_t LastClaimTime = 0;
  std::int64_t ClockOffset = 0;
  // Ticks the clock offset moved forward since the last claim (days skipped, not missed).
  std::int64_t SkippedSinceClaim = 0;

  static constexpr auto Fields() {
    return std::make_tuple(
        Engine::Field("LastClaimedDay", &CalendarProgress::LastClaimedDay).Within(0, 100000),
        Engine::Field("LastClaimTime", &CalendarProgress::LastClaimTime).Within(0, Engine::WallClock::LastTicks),
        Engine::Field("ClockOffset", &CalendarProgress::ClockOffset)
            .Within(-Engine::WallClock::LastTicks, Engine::WallClock::LastTicks),
        Engine::Field("SkippedSinceClaim", &CalendarProgress::SkippedSinceClaim)
            .Within(0, Engine::WallClock::LastTicks));
  }
};

// A time span in ticks of 100 ns.
using TimeSpan = std::int64_t;

class RewardCalendar : public Engine::Component {
 public:
  static constexpr const char* SaveKey = "DailyRewardCalendar";
  static constexpr const char* DefaultPrizesAsset = "daily_rewards.json";
  static constexpr TimeSpan OneDay = Engine::WallClock::TicksPerDay;
  static constexpr TimeSpan OneHour = Engine::WallClock::TicksPerSecond * 3600;
  static constexpr std::int64_t MinTime = 0;

  // Settings.
  std::vector<Prize> prizes;                       // one per day, day 1 first
  std::string prizesAsset = DefaultPrizesAsset;    // read when `prizes` is empty at creation
  bool keepOpen = false;                           // the window stays open after a shown prize

  Engine::Event<int> prizeClaimed;                      // (day)
  Engine::Event<bool, const std::string&> initialised;  // (error, errorMessage)

  static RewardCalendar* Instance() { return instance; }
  static void RegisterHooks();
  static void ResetStaticState() { instance = nullptr; }

  // Reads a prize list asset; false (logged by the caller through `error`) when it does not load.
  static bool LoadPrizes(std::string_view fileName, std::vector<Prize>& out, std::string* error);

  void OnCreated() override;
  void OnStart() override;
  void OnRemoved() override;

  int PrizeCount() const { return static_cast<int>(prizes.size()); }
  // The prize of `day` (from 1); an empty prize for a day outside the list.
  const Prize& GetPrize(int day) const;

  int AvailableDay() const { return availableDay; }
  int LastClaimedDay() const { return progress.LastClaimedDay; }
  bool IsInitialized() const { return initializedRaised; }

  TimeSpan ClockOffset() const { return progress.ClockOffset; }
  // A forward move counts as skipped time until the next claim (see the top of this file).
  void SetClockOffset(TimeSpan offset);
  std::int64_t LastClaimTime() const { return progress.LastClaimTime; }
  void SetLastClaimTime(std::int64_t ticks);

  // The calendar's clock: the wall clock plus the offset, kept within the representable dates.
  std::int64_t Now() const;

  // Recomputes the available day (and a restarted streak) from the clock: due from the calendar
  // day after the last claim's on, restarted once two calendar days lie between them without
  // the skipped time.
  void Recheck();
  // Claims the available prize and raises prizeClaimed; nothing when none is due.
  void Claim();
  // Exactly one whole day (24 hours up to, not including, 48) since the last claim.
  bool DayHasPassed() const;
  // Until the next prize is due: 0 when one is due now.
  TimeSpan TimeUntilNext() const;
  // "HH:MM:SS" of the span's hours (whole days not counted), minutes and seconds.
  static std::string FormatTime(TimeSpan span);
  // Forgets every claim (the offset stays: the window resets it itself).
  void Reset();
  // Advances the calendar's clock; on a new calendar day the available day is rechecked.
  void Tick();

 private:
  void Save() const;

  CalendarProgress progress;
  int availableDay = 0;
  std::int64_t lastTickDay = -1;
  bool initializedRaised = false;
  // Expires with the component; the initialised hand-back checks it.
  std::shared_ptr<int> alive = std::make_shared<int>(0);

  static inline RewardCalendar* instance = nullptr;
};

}  // namespace Sdk::Rewards
