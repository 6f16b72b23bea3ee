// The reward pass: when the next reward falls due after a claim, how far claims go, and when a
// reward counts as due.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "engine/io/WallClock.h"
#include "services/rewardpass/DailyRewardPass.h"

namespace {

using DailyRewards::DailyReward;
using DailyRewards::DailyRewardPass;
using DailyRewards::DailyRewardProgress;
using DailyRewards::RewardType;
using Engine::WallClock;

// Runs the pass against a clock the tests set by hand, so every due time is exact and independent
// of the machine's date.
class RewardPassTest : public ::testing::Test {
 protected:
  // The source reads the member at each call, so assigning to clock moves the time at once without
  // setting the source again.
  void SetUp() override { WallClock::SetSource([this] { return clock; }); }
  // The source is global and captures this fixture; left in place, it would read a destroyed
  // object in whatever test runs next.
  void TearDown() override { WallClock::ResetSource(); }

  // A pass of `days` coin rewards (10, 20, 30, ...) refreshing at `hour`.
  DailyRewardPass Pass(int days, int hour) const {
    DailyRewardPass pass;
    pass.refreshTime = hour;
    // A new pass already holds one empty slot, which would otherwise become day 0 and shift each
    // reward by one.
    pass.dailyRewards.clear();
    // The rewards point at the fixture's coins, so a pass must not outlive the test that made it.
    for (int day = 0; day < days; ++day) pass.dailyRewards.push_back({&coins, 10 * (day + 1)});
    return pass;
  }

  void SetClock(int year, int month, int day, int hour, int minute = 0, int second = 0) {
    clock = WallClock::FromDateTime(year, month, day, hour, minute, second);
  }

  RewardType coins{"coins", "Coins", "coin-pile"};
  std::int64_t clock = WallClock::FromDateTime(2026, 6, 1, 10);
};

TEST_F(RewardPassTest, ANewPassAndANewProgressAreEmpty) {
  const DailyRewardPass pass;
  EXPECT_EQ(pass.refreshTime, 0);
  ASSERT_EQ(pass.GetDailyRewardsCount(), 1) << "a new pass holds one empty slot";
  EXPECT_EQ(pass.GetRewardData(0).RewardType, nullptr);
  EXPECT_EQ(pass.GetRewardData(0).Value, 0);

  const DailyRewardProgress progress;
  EXPECT_EQ(progress.CurrentDay, 0);
  EXPECT_EQ(progress.PreviousClaimTime, 0);
  EXPECT_EQ(progress.NextRefreshTime, 0);
}

TEST_F(RewardPassTest, RewardDataByDayAndAnEmptySlotOutsideTheList) {
  const DailyRewardPass pass = Pass(3, 0);
  EXPECT_EQ(pass.GetDailyRewardsCount(), 3);
  EXPECT_EQ(pass.GetRewardData(2).Value, 30);
  EXPECT_EQ(pass.GetRewardData(2).RewardType, &coins);
  EXPECT_EQ(pass.GetRewardData(0).RewardType->GetName(), "Coins");
  // One step outside on either side of three rewards, then the extremes of int. Any of them gives
  // an empty slot, so callers may ask for a day without checking the range first.
  for (int index : {-1, 3, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
    EXPECT_EQ(pass.GetRewardData(index).RewardType, nullptr) << index;
    EXPECT_EQ(pass.GetRewardData(index).Value, 0) << index;
  }
}

// A claim at a given local time with a given refresh hour, and the next refresh time it sets.
struct RefreshCase {
  // Becomes the suffix of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  int refreshHour;
  const char* claimAt;
  const char* nextRefresh;
};

// GoogleTest finds this function by its name and the argument's type; without it a failing case
// would be printed as raw bytes.
void PrintTo(const RefreshCase& c, std::ostream* out) {
  *out << "refresh hour " << c.refreshHour << ", claim at " << c.claimAt;
}

class NextRefreshTest : public RewardPassTest, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(NextRefreshTest, AClaimSetsTheComingRefreshInstant) {
  const RefreshCase& c = GetParam();
  // The parsed time is used without a check, so the claimAt of each case has to be a valid ISO
  // time.
  clock = *WallClock::ParseIso(c.claimAt);
  const DailyRewardPass pass = Pass(3, c.refreshHour);
  DailyRewardProgress progress;
  pass.ClaimReward(progress);
  EXPECT_EQ(WallClock::ToIso(progress.NextRefreshTime), c.nextRefresh);
  EXPECT_EQ(progress.PreviousClaimTime, clock);
  EXPECT_EQ(progress.CurrentDay, 1);
}

// The hour is wrapped into 0 to 23 first: 36 becomes 12 and -1 becomes 23, where a plain C++
// remainder would stay at -1. The largest int, 2147483647, leaves 7 after division by 24, and
// since 07:00 has passed at 10:00 the result is 07:00 tomorrow.
INSTANTIATE_TEST_SUITE_P(
    RewardPass, NextRefreshTest,
    ::testing::Values(
        RefreshCase{"Hour0At10", 0, "2026-06-01T10:00:00", "2026-06-02T00:00:00"},
        RefreshCase{"Hour12At10", 12, "2026-06-01T10:00:00", "2026-06-01T12:00:00"},
        RefreshCase{"Hour12At13", 12, "2026-06-01T13:00:00", "2026-06-02T12:00:00"},
        // The refresh instant itself keeps today's time; a tick after it is tomorrow's.
        RefreshCase{"Hour12AtNoon", 12, "2026-06-01T12:00:00", "2026-06-01T12:00:00"},
        RefreshCase{"Hour0AtMidnight", 0, "2026-06-01T00:00:00", "2026-06-01T00:00:00"},
        RefreshCase{"Hour12JustAfterNoon", 12, "2026-06-01T12:00:00.0000001", "2026-06-02T12:00:00"},
        RefreshCase{"Hour23JustBefore", 23, "2026-06-01T22:59:59.9999999", "2026-06-01T23:00:00"},
        // Month and year ends roll over on the calendar.
        RefreshCase{"MonthEnd", 6, "2026-06-30T07:00:00", "2026-07-01T06:00:00"},
        RefreshCase{"LeapDay", 0, "2028-02-28T09:00:00", "2028-02-29T00:00:00"},
        RefreshCase{"YearEnd", 0, "2026-12-31T23:30:00", "2027-01-01T00:00:00"},
        // Hours outside the day name the same hour of the day.
        RefreshCase{"Hour36IsNoon", 36, "2026-06-01T10:00:00", "2026-06-01T12:00:00"},
        RefreshCase{"HourMinus1Is23", -1, "2026-06-01T23:30:00", "2026-06-02T23:00:00"},
        RefreshCase{"HugeHour", std::numeric_limits<int>::max(), "2026-06-01T10:00:00", "2026-06-02T07:00:00"},
        // The calendar's last day has no tomorrow: its last tick stands in.
        RefreshCase{"LastDay", 0, "9999-12-31T10:00:00", "9999-12-31T23:59:59"}),
    [](const ::testing::TestParamInfo<RefreshCase>& info) { return std::string(info.param.name); });

TEST_F(RewardPassTest, ThreeRewardsTakeThreeClaimsAndTheFourthChangesNothing) {
  const DailyRewardPass pass = Pass(3, 12);
  DailyRewardProgress progress;
  for (int claim = 1; claim <= 3; ++claim) {
    pass.ClaimReward(progress);
    EXPECT_EQ(progress.CurrentDay, claim);
    EXPECT_EQ(progress.PreviousClaimTime, clock);
    // The clock also moves on after the third claim, so the fourth is tried on 4 June. If it did
    // write a claim time, that would differ from the one of 3 June.
    clock += WallClock::TicksPerDay;
  }
  const DailyRewardProgress afterThird = progress;
  pass.ClaimReward(progress);
  EXPECT_EQ(progress.CurrentDay, 3);
  EXPECT_EQ(progress.PreviousClaimTime, afterThird.PreviousClaimTime) << "not even the claim time";
  EXPECT_EQ(progress.NextRefreshTime, afterThird.NextRefreshTime);
}

TEST_F(RewardPassTest, ProgressOutsideTheListIsNeverClaimed) {
  for (DailyRewardPass pass : {Pass(0, 0), Pass(2, 0)}) {
    // Day 2 is the first past the end of the two-day pass and is also outside the empty one, so it
    // is refused by both, as are the negative days.
    for (int day : {-1, std::numeric_limits<int>::min(), 2, std::numeric_limits<int>::max()}) {
      // Small, distinct marker times make any write visible. Being far before the clock, a refresh
      // time of 6 has long passed, so the reward can be refused only because of the day.
      DailyRewardProgress progress{day, 5, 6};
      pass.ClaimReward(progress);
      EXPECT_EQ(progress.CurrentDay, day);
      EXPECT_EQ(progress.PreviousClaimTime, 5);
      EXPECT_EQ(progress.NextRefreshTime, 6);
      EXPECT_FALSE(pass.FreeRewardAvailable(progress)) << day;
    }
  }
}

// Due means that the clock has reached NextRefreshTime and that a reward is left. The zero of a
// new progress lies before any time used here, so the first reward is due without a special case.
TEST_F(RewardPassTest, ARewardIsDueFirstAtOnceThenFromTheRefreshInstant) {
  const DailyRewardPass pass = Pass(2, 12);
  DailyRewardProgress progress;
  EXPECT_TRUE(pass.FreeRewardAvailable(progress)) << "nothing claimed yet";

  SetClock(2026, 6, 1, 13);
  pass.ClaimReward(progress);  // due again tomorrow at noon
  SetClock(2026, 6, 2, 11, 59, 59);
  EXPECT_FALSE(pass.FreeRewardAvailable(progress));
  SetClock(2026, 6, 2, 12);
  EXPECT_TRUE(pass.FreeRewardAvailable(progress)) << "the refresh instant itself";

  pass.ClaimReward(progress);  // the last of two
  // A week later the refresh time has certainly passed; what still says no is CurrentDay, now 2 of
  // 2.
  SetClock(2026, 6, 9, 12);
  EXPECT_FALSE(pass.FreeRewardAvailable(progress)) << "every reward of the list has been claimed";
}

// The clock now stands before the claim itself. Only the stored refresh time counts, so turning
// the clock back neither frees a reward early nor loses it: it is due again once midnight of 2
// June is reached.
TEST_F(RewardPassTest, AClockSetBackBeforeTheRefreshWaitsForIt) {
  const DailyRewardPass pass = Pass(3, 0);
  DailyRewardProgress progress;
  pass.ClaimReward(progress);  // 10:00, due at next midnight
  SetClock(2026, 5, 20, 10);
  EXPECT_FALSE(pass.FreeRewardAvailable(progress));
  SetClock(2026, 6, 2, 0);
  EXPECT_TRUE(pass.FreeRewardAvailable(progress));
}

}  // namespace
