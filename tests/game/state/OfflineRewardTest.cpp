// The offline reward: the rate table, the claim and its carry-over, clocks moved either way,
// the level ladder and the saturation of huge or non-finite amounts.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/state/GameStateFixture.h"
#include "game/state/OfflineReward.h"
#include "game/state/PlayerTreasure.h"

namespace {

using Delvon::GameData::PlayerTreasure;

class OfflineRewardTest : public Delvon::Testing::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    StartApp();
  }
  static void LevelUpTo(int level) {
    while (OfflineReward::Level() < level) OfflineReward::LevelUp();
  }
};

TEST_F(OfflineRewardTest, FirstStartCountsFromNowSoNothingHasAccrued) {
  EXPECT_EQ(OfflineReward::TimeSincePreviousClaim(), 0.0);
  OfflineReward::Claim();
  EXPECT_EQ(PlayerTreasure::GetCoinCount(), 0);
  host->SetFocus(false);
  EXPECT_EQ(ReadSave("OfflineRewardSave")["PreviousClaimTime"], clock);
}

TEST_F(OfflineRewardTest, TheRewardGrowsLinearlyWithHoursAndLevel) {
  struct Case {
    int level;
    double hours;
    int coins;
  };
  const Case cases[] = {
      // Levels only rise, so the cases go level by level.
      {0, 5, 225},        // half a period of 450
      {0, 250, 11250},    // no cap
      {0, 1.0 / 60, 1},   // 0.75 rounds up
      {0, 1.0 / 180, 0},  // 0.25 rounds down
      {1, 10, 900},
      {2, 1, 135},        // 0.1 × 1350
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.hours << " h");
    LevelUpTo(c.level);
    OfflineReward::Claim();  // the time restarts from now
    const int before = PlayerTreasure::GetCoinCount();
    AdvanceClockHours(c.hours);
    EXPECT_FLOAT_EQ(static_cast<float>(OfflineReward::TimeSincePreviousClaim()), static_cast<float>(c.hours));
    EXPECT_EQ(OfflineReward::AccumulatedRewards(OfflineReward::TimeSincePreviousClaim()), c.coins);
    OfflineReward::Claim();
    EXPECT_EQ(PlayerTreasure::GetCoinCount() - before, c.coins);
  }
}

TEST_F(OfflineRewardTest, TiesRoundToEven) {
  // 450 coins per 10 h: 1/90 h is 0.5 coin, 1/30 h is 1.5 coins, 1/18 h is 2.5 coins.
  EXPECT_EQ(OfflineReward::AccumulatedRewards(10.0 / 900), 0);
  EXPECT_EQ(OfflineReward::AccumulatedRewards(10.0 / 300), 2);
  EXPECT_EQ(OfflineReward::AccumulatedRewards(10.0 / 180), 2);
}

TEST_F(OfflineRewardTest, ASecondQuickClaimPaysOnlyWhatAccruedInBetween) {
  AdvanceClockHours(5);
  OfflineReward::Claim();
  EXPECT_EQ(PlayerTreasure::GetCoinCount(), 225);
  OfflineReward::Claim();
  EXPECT_EQ(PlayerTreasure::GetCoinCount(), 225);
  AdvanceClockHours(10.0 / 450);  // one coin's worth
  OfflineReward::Claim();
  EXPECT_EQ(PlayerTreasure::GetCoinCount(), 226);
}

TEST_F(OfflineRewardTest, OnlyAClockThatMovedOnPaysAndOneSetBackKeepsTheClaimTime) {
  struct Case {
    const char* move;
    double hours;
    double counted;      // hours the reward counts
    int coins;
    double putRight;     // hours counted once the clock reads 2 h after the real claim
  };
  const Case cases[] = {
      {"+3 h", 3, 3, 135, 0},  // claimed at +3 h: the clock is now behind that claim
      {"unchanged", 0, 0, 0, 2},
      {"-3 h", -3, 0, 0, 2},
      {"-20 years", -20 * 365.25 * 24, 0, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.move);
    AdvanceClockHours(10);  // well past whatever the last case claimed
    OfflineReward::Claim();
    const std::int64_t claimedAt = clock;
    const int before = PlayerTreasure::GetCoinCount();
    AdvanceClockHours(c.hours);
    EXPECT_EQ(OfflineReward::TimeSincePreviousClaim(), c.counted);
    OfflineReward::Claim();
    EXPECT_EQ(PlayerTreasure::GetCoinCount() - before, c.coins);
    host->SetFocus(false);
    // A claim moves the claim time to now, but never back.
    EXPECT_EQ(ReadSave("OfflineRewardSave")["PreviousClaimTime"], c.hours >= 0 ? clock : claimedAt);
    clock = claimedAt;
    AdvanceClockHours(2);
    EXPECT_FLOAT_EQ(static_cast<float>(OfflineReward::TimeSincePreviousClaim()), static_cast<float>(c.putRight));
  }
}

TEST_F(OfflineRewardTest, TheDifferenceIsLoggedSigned) {
  Engine::LogCapture capture;
  AdvanceClockHours(5);
  OfflineReward::TimeSincePreviousClaim();
  EXPECT_TRUE(capture.Contains("PAST 2026-06-01T10:00:00 NOW 2026-06-01T15:00:00 DIFF -5"));
}

TEST_F(OfflineRewardTest, LevelUpRaisesThePriceByTheIncrease) {
  EXPECT_EQ(OfflineReward::Level(), 0);
  EXPECT_EQ(OfflineReward::LevelUpCost(), 150);
  OfflineReward::LevelUp();
  EXPECT_EQ(OfflineReward::Level(), 1);
  EXPECT_EQ(OfflineReward::LevelUpCost(), 300);
  OfflineReward::LevelUp();
  EXPECT_EQ(OfflineReward::LevelUpCost(), 450);
}

TEST_F(OfflineRewardTest, TheSavedCarryOverIsPaidWithTheClaimAndThenCleared) {
  const std::int64_t fiveHoursAgo = clock - 5 * 3600 * Engine::WallClock::TicksPerSecond;
  QuitApp();
  WriteSave("OfflineRewardSave",
            R"({"AmountToBeClaimed": 7, "PreviousClaimTime": )" + std::to_string(fiveHoursAgo) + "}");
  StartApp();
  OfflineReward::Claim();
  EXPECT_EQ(PlayerTreasure::GetCoinCount(), 232);
  host->SetFocus(false);
  const nlohmann::json saved = ReadSave("OfflineRewardSave");
  EXPECT_EQ(saved["AmountToBeClaimed"], 0);
  EXPECT_EQ(saved["PreviousClaimTime"], clock);
}

TEST_F(OfflineRewardTest, HugeOrNonFiniteAmountsSaturateAtTheIntRange) {
  const double infinity = std::numeric_limits<double>::infinity();
  struct Case {
    double hours;
    int coins;
  };
  const Case cases[] = {
      {1e8, INT_MAX},  // 4.5e9 coins
      {1e300, INT_MAX},
      {infinity, INT_MAX},
      {std::nan(""), 0},
      {-infinity, INT_MIN},
      {-1e300, INT_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(OfflineReward::AccumulatedRewards(c.hours), c.coins) << c.hours;
}

TEST_F(OfflineRewardTest, AClockFarAheadPaysTheLargestIntNeverANegativeAmount) {
  clock = Engine::WallClock::FromDateTime(9999, 12, 31, 23, 59, 59);
  OfflineReward::Claim();
  EXPECT_EQ(PlayerTreasure::GetCoinCount(), INT_MAX);
  EXPECT_EQ(PlayerTreasure::GetLifetimeCoinCount(), INT_MAX);
  clock = Engine::WallClock::FromDateTime(2026, 6, 1);
  OfflineReward::Claim();
  EXPECT_EQ(PlayerTreasure::GetCoinCount(), INT_MAX);
}

// A saved claim time outside the calendar is no date-time a run could have written: before it
// (negative) it would count as two thousand years offline. Such a record is damaged.
TEST_F(OfflineRewardTest, SavedTickCountsOutsideTheCalendarAreDamage) {
  const std::int64_t cases[] = {std::numeric_limits<std::int64_t>::min(), -1,
                                Engine::WallClock::LastTicks + 1, std::numeric_limits<std::int64_t>::max()};
  for (const std::int64_t savedTicks : cases) {
    SCOPED_TRACE(savedTicks);
    QuitApp();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string saved = R"({"Level": 3, "PreviousClaimTime": )" + std::to_string(savedTicks) + "}";
    WriteSave("OfflineRewardSave", saved);
    Engine::LogCapture capture;
    StartApp();
    EXPECT_EQ(OfflineReward::Level(), 0) << "defaults in use";
    EXPECT_EQ(OfflineReward::TimeSincePreviousClaim(), 0.0) << "counted from now, as on a first start";
    const std::vector<std::string> errors = capture.Texts(Engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("member 'PreviousClaimTime' is " + std::to_string(savedTicks) +
                             ", not a 64-bit int from 0 to 3155378975999999999"),
              std::string::npos)
        << errors[0];
    EXPECT_EQ(FileNames().size(), 1u);
    EXPECT_EQ(FileNames().begin()->rfind("OfflineRewardSave.json.damaged-", 0), 0u);
  }
}

// The calendar's own ends are date-times like any other.
TEST_F(OfflineRewardTest, SavedTickCountsAtTheCalendarsEndsLoad) {
  const std::int64_t lastTick = Engine::WallClock::FromDateTime(10000, 1, 1) - 1;
  EXPECT_EQ(lastTick, Engine::WallClock::LastTicks);
  for (const std::int64_t savedTicks : {std::int64_t{1}, lastTick}) {
    SCOPED_TRACE(savedTicks);
    QuitApp();
    WriteSave("OfflineRewardSave", R"({"PreviousClaimTime": )" + std::to_string(savedTicks) + "}");
    Engine::LogCapture capture;
    StartApp();
    EXPECT_TRUE(capture.Texts(Engine::LogLevel::Error).empty());
    const double expected = std::max(0.0f, static_cast<float>(static_cast<double>(clock - savedTicks) / 3.6e10));
    EXPECT_EQ(OfflineReward::TimeSincePreviousClaim(), expected);
  }
}

// A clock beyond the calendar (a test's or a broken source) claims at the calendar's last tick,
// so the saved record loads again.
TEST_F(OfflineRewardTest, AClaimBeyondTheCalendarSavesItsLastTick) {
  clock = std::numeric_limits<std::int64_t>::max();
  OfflineReward::Claim();
  host->SetFocus(false);
  EXPECT_EQ(ReadSave("OfflineRewardSave")["PreviousClaimTime"], Engine::WallClock::LastTicks);
  QuitApp();
  Engine::LogCapture capture;
  StartApp();
  EXPECT_TRUE(capture.Texts(Engine::LogLevel::Error).empty());
  EXPECT_EQ(OfflineReward::TimeSincePreviousClaim(), 0.0);
}

TEST_F(OfflineRewardTest, LevelAndPriceStopAtTheLargestInt) {
  QuitApp();
  WriteSave("OfflineRewardSave",
            R"({"Level": 2147483646, "LevelUpCost": 2147483000, "LevelCostIncrease": 2147483647})");
  StartApp();
  OfflineReward::LevelUp();
  EXPECT_EQ(OfflineReward::Level(), INT_MAX);
  EXPECT_EQ(OfflineReward::LevelUpCost(), INT_MAX);
  OfflineReward::LevelUp();
  EXPECT_EQ(OfflineReward::Level(), INT_MAX);
  EXPECT_EQ(OfflineReward::LevelUpCost(), INT_MAX);
  // At the top of every range the reward still saturates rather than overflowing.
  QuitApp();
  WriteSave("OfflineRewardSave", R"({"Level": 2147483647, "BaseReward": 2147483647, "PerLevelIncrease": 2147483647,
                                     "AmountToBeClaimed": 2147483647, "WaitTimeHours": 0.01})");
  StartApp();
  AdvanceClockHours(1e5);
  OfflineReward::Claim();
  EXPECT_EQ(PlayerTreasure::GetCoinCount(), INT_MAX);
}

}  // namespace
