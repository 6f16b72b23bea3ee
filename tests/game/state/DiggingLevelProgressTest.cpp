// Digging power: the upgrade ladder and the island level.
#include <climits>

#include "engine/core/Log.h"
#include "game/state/DiggingLevelProgress.h"
#include "game/state/GameStateFixture.h"

namespace {

using Delvon::Digging::DiggingLevelProgress;

using DiggingLevelProgressTest = Delvon::Testing::GameStateTest;

// The tests run the digging progress through a whole app life: an optional save is written, the
// app starts and loads it, upgrades change the values, and quitting stores them for the next
// start. A save must be written before StartApp to have any effect. Digging power, with its own
// level and price, and the island level advance separately, and both stop at a limit instead of
// wrapping.
TEST_F(DiggingLevelProgressTest, EachUpgradeAddsFivePowerAndRaisesThePriceBy150) {
  StartApp();
  struct Step {
    float power;
    int level;
    int cost;
  };
  // Each row is the state before that pass's upgrade, so the first row is a new game. After n
  // upgrades the power is 1 + 5n and the price 150(n + 1): for n = 2, 11 and 450.
  const Step ladder[] = {{1, 0, 150}, {6, 1, 300}, {11, 2, 450}, {16, 3, 600}};
  for (const Step& step : ladder) {
    SCOPED_TRACE(step.level);
    EXPECT_EQ(DiggingLevelProgress::CurrentDiggingPower(), step.power);
    EXPECT_EQ(DiggingLevelProgress::GetDiggingPowerLevel(), step.level);
    EXPECT_EQ(DiggingLevelProgress::GetDiggingPowerLevelUpCost(), step.cost);
    DiggingLevelProgress::UpgradeDiggingPower();
  }
  // Four power upgrades have run by now, and the island level has not moved.
  EXPECT_EQ(DiggingLevelProgress::CurrentDiggingLevel(), 0);
}

TEST_F(DiggingLevelProgressTest, TheIslandLevelRisesByOneAndStartsFromTheSavedOne) {
  WriteSave("DiggingLevelSave", R"({"Level": 4, "Power": 11, "PowerLevel": 2, "PowerLevelCost": 450})");
  StartApp();
  DiggingLevelProgress::NextDiggingLevel();
  DiggingLevelProgress::NextDiggingLevel();
  EXPECT_EQ(DiggingLevelProgress::CurrentDiggingLevel(), 6);
  // The upgrade continues from the saved values: 11 + 5 = 16 for the power and 450 + 150 = 600 for
  // the price.
  DiggingLevelProgress::UpgradeDiggingPower();
  EXPECT_EQ(DiggingLevelProgress::CurrentDiggingPower(), 16.0f);
  EXPECT_EQ(DiggingLevelProgress::GetDiggingPowerLevelUpCost(), 600);
}

// A saved island level at the top of the int range used to overflow when the island was won.
TEST_F(DiggingLevelProgressTest, EveryIncrementStopsAtTheTopOfItsRange) {
  // The saved price is only 47 below INT_MAX, so a single step of 150 would already pass it; both
  // levels start at the limit itself.
  WriteSave("DiggingLevelSave",
            R"({"Level": 2147483647, "Power": 1e9, "PowerLevel": 2147483647, "PowerLevelCost": 2147483600})");
  StartApp();
  EXPECT_EQ(DiggingLevelProgress::CurrentDiggingLevel(), INT_MAX);
  DiggingLevelProgress::NextDiggingLevel();
  EXPECT_EQ(DiggingLevelProgress::CurrentDiggingLevel(), INT_MAX);
  DiggingLevelProgress::UpgradeDiggingPower();
  // The second upgrade starts with the price already at its limit, which shows that it stays
  // there.
  DiggingLevelProgress::UpgradeDiggingPower();
  EXPECT_EQ(DiggingLevelProgress::CurrentDiggingPower(), DiggingLevelProgress::MaxPower);
  EXPECT_EQ(DiggingLevelProgress::GetDiggingPowerLevel(), INT_MAX);
  EXPECT_EQ(DiggingLevelProgress::GetDiggingPowerLevelUpCost(), INT_MAX);

  // What it saves at the top it loads again.
  QuitApp();
  // The capture begins after the quit and before the restart, so the error check covers the
  // loading of the limit values.
  Engine::LogCapture capture;
  StartApp();
  EXPECT_TRUE(capture.Texts(Engine::LogLevel::Error).empty());
  EXPECT_EQ(DiggingLevelProgress::CurrentDiggingLevel(), INT_MAX);
  EXPECT_EQ(DiggingLevelProgress::CurrentDiggingPower(), DiggingLevelProgress::MaxPower);
}

}  // namespace
