// The coin wallet: spending rules, the announcement, the load at start and the saturation of
// both counts.
#include <climits>
#include <vector>

#include "game/state/GameStateFixture.h"
#include "game/state/PlayerTreasure.h"

namespace {

using Delvon::GameData::PlayerTreasure;

// Checks the static coin wallet through its two counts and through the sequence of values it
// announces. The set-up subscribes after the app has started, so `announcements` leaves out that
// first start's own announcement. The subscription stays in place when a test quits and starts
// again, which lets a later load be observed.
class PlayerTreasureTest : public Delvon::Testing::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    StartApp();
    announced = PlayerTreasure::coinCountChanged.Subscribe([this](int count) { announcements.push_back(count); });
  }
  std::vector<int> announcements;
  Engine::Subscription announced;
};

TEST_F(PlayerTreasureTest, SpendingNeedsTheWholeBalanceAndNeverLowersTheLifetimeCount) {
  struct Case {
    int amount;
    bool succeeds;
    int coinsAfter;
    std::vector<int> announced;
  };
  const Case cases[] = {
      {10, true, 0, {0}},     // exactly the balance
      {11, false, 10, {}},    // one coin more: nothing changes, nothing is announced
      {0, true, 10, {10}},    // nothing at all still succeeds and announces
      {4, true, 6, {6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    // Spending the whole balance and adding 10 gives every case the same balance, but the lifetime
    // count grows by 10 each time, so it is read afresh below.
    ASSERT_TRUE(PlayerTreasure::SubstractCoins(PlayerTreasure::GetCoinCount()));
    PlayerTreasure::AddCoins(10);
    const int lifetime = PlayerTreasure::GetLifetimeCoinCount();
    // Drops the announcements made by the two preparing calls.
    announcements.clear();
    EXPECT_EQ(PlayerTreasure::SubstractCoins(c.amount), c.succeeds);
    EXPECT_EQ(PlayerTreasure::GetCoinCount(), c.coinsAfter);
    EXPECT_EQ(PlayerTreasure::GetLifetimeCoinCount(), lifetime);
    EXPECT_EQ(announcements, c.announced);
  }
}

TEST_F(PlayerTreasureTest, AdditionsRaiseBothCountsAndAnnounceTheCountAfterTheChange) {
  PlayerTreasure::AddCoins(12);
  PlayerTreasure::AddCoin();
  ASSERT_TRUE(PlayerTreasure::SubstractCoins(5));
  PlayerTreasure::AddCoins(30);
  EXPECT_EQ(PlayerTreasure::GetCoinCount(), 38);
  EXPECT_EQ(PlayerTreasure::GetLifetimeCoinCount(), 43);
  // The balance runs 12, 13, 8, 38, while the lifetime count skips the spending: 12 + 1 + 30 = 43.
  EXPECT_EQ(announcements, (std::vector<int>{12, 13, 8, 38}));
}

TEST_F(PlayerTreasureTest, BothCountsSaturateInsteadOfWrapping) {
  // One below the limit: the first single coin reaches `INT_MAX`, and the second changes nothing
  // but is still announced.
  PlayerTreasure::AddCoins(INT_MAX - 1);
  PlayerTreasure::AddCoin();
  PlayerTreasure::AddCoin();
  EXPECT_EQ(PlayerTreasure::GetCoinCount(), INT_MAX);
  EXPECT_EQ(PlayerTreasure::GetLifetimeCoinCount(), INT_MAX);

  // Spending lowers only the balance, so the two counts then saturate independently.
  ASSERT_TRUE(PlayerTreasure::SubstractCoins(INT_MAX - 10));
  // The balance is 10 here and the lifetime count already at its limit, so this addition would
  // overflow both.
  PlayerTreasure::AddCoins(INT_MAX);
  EXPECT_EQ(PlayerTreasure::GetCoinCount(), INT_MAX);
  EXPECT_EQ(PlayerTreasure::GetLifetimeCoinCount(), INT_MAX);
  EXPECT_EQ(announcements, (std::vector<int>{INT_MAX - 1, INT_MAX, INT_MAX, 10, INT_MAX}));
}

TEST_F(PlayerTreasureTest, StartLoadsTheSavedCoinsAndAnnouncesThem) {
  QuitApp();
  WriteSave("CoinsSave", R"({"CoinCount": 12, "LifetimeCoinCount": 40})");
  StartApp();
  EXPECT_EQ(PlayerTreasure::GetCoinCount(), 12);
  EXPECT_EQ(PlayerTreasure::GetLifetimeCoinCount(), 40);
  // Only the second start is recorded, and quitting the first run announces nothing.
  EXPECT_EQ(announcements, std::vector<int>{12});
}

TEST_F(PlayerTreasureTest, AFileWithOnlySomeMembersKeepsTheDefaultsForTheRest) {
  QuitApp();
  WriteSave("CoinsSave", R"({"LifetimeCoinCount": 7})");
  StartApp();
  EXPECT_EQ(PlayerTreasure::GetCoinCount(), 0);
  EXPECT_EQ(PlayerTreasure::GetLifetimeCoinCount(), 7);
}

}  // namespace
