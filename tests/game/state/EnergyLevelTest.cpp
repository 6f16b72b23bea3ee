// Energy: maximum and upgrade ladder, the floor at zero with `OutOfEnergy` on every such
// change, the uncapped percentage change, and the refills at start and on scene unload.
#include <climits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/state/EnergyLevel.h"
#include "game/state/GameStateFixture.h"

namespace {

// Runs the static `EnergyLevel` calls inside real app runs and compares value, maximum, level and
// price after each change. The set-up starts a run first and then subscribes, so
// `outOfEnergyCount` holds only what the test body itself causes. Tests that need a saved record
// quit the run, write the file and start again, because a run still going would overwrite the file
// when it quits.
class EnergyLevelTest : public Delvon::Testing::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    StartApp();
    outOfEnergy = EnergyLevel::OutOfEnergy.Subscribe([this] { ++outOfEnergyCount; });
  }
  int outOfEnergyCount = 0;
  Engine::Subscription outOfEnergy;
};

TEST_F(EnergyLevelTest, UpgradeLadderRaisesTheMaximumRefillsAndRaisesThePrice) {
  struct Step {
    float max;
    int level;
    int cost;
  };
  // Each row follows maximum = 200 + 100 × level and price = 150 × (level + 1): level 3 gives 500
  // and 600.
  const Step ladder[] = {{200, 0, 150}, {300, 1, 300}, {400, 2, 450}, {500, 3, 600}};
  for (const Step& step : ladder) {
    SCOPED_TRACE(step.level);
    EXPECT_EQ(EnergyLevel::MaxEnergy(), step.max);
    EXPECT_EQ(EnergyLevel::CurrentEnergy(), step.max);
    EXPECT_EQ(EnergyLevel::CurrentEnergyLevel(), step.level);
    EXPECT_EQ(EnergyLevel::EnergyLevelCost(), step.cost);
    // Spending before the upgrade tells a refill from a mere raise: from 200, spending 50 and
    // adding 100 would leave 250, while the next row expects 300.
    EnergyLevel::ConsumeEnergy(-50);
    EnergyLevel::UpgradeEnergy();
  }
  EXPECT_EQ(outOfEnergyCount, 0);
}

TEST_F(EnergyLevelTest, ConsumingPastZeroLeavesZeroAndEveryChangeAtZeroAnnouncesIt) {
  EnergyLevel::ConsumeEnergy(-199);
  EXPECT_EQ(EnergyLevel::CurrentEnergy(), 1.0f);
  EXPECT_EQ(outOfEnergyCount, 0);
  EnergyLevel::ConsumeEnergy(-250);
  EXPECT_EQ(EnergyLevel::CurrentEnergy(), 0.0f);
  EXPECT_EQ(outOfEnergyCount, 1);
  // Three changes made at zero, one of them a change of 0, each announce again: 1 + 3 = 4. The
  // refill afterwards ends above zero and adds none.
  EnergyLevel::ConsumeEnergy(-1);
  EnergyLevel::ConsumeEnergy(0);
  EnergyLevel::ChangeEnergyByPercentage(-0.5f);
  EXPECT_EQ(EnergyLevel::CurrentEnergy(), 0.0f);
  EXPECT_EQ(outOfEnergyCount, 4);
  EnergyLevel::FillEnergy();
  EXPECT_EQ(outOfEnergyCount, 4);
}

TEST_F(EnergyLevelTest, EmptyingExactlyAnnouncesToo) {
  EnergyLevel::ConsumeEnergy(-200);
  EXPECT_EQ(EnergyLevel::CurrentEnergy(), 0.0f);
  EXPECT_EQ(outOfEnergyCount, 1);
}

TEST_F(EnergyLevelTest, PercentageChangesAreShareOfTheMaximumWithoutUpperBound) {
  struct Case {
    float percentage;
    float after;
  };
  // From the full 200 each time.
  const Case cases[] = {{0.5f, 300}, {-0.25f, 150}, {-1.0f, 0}, {-2.0f, 0}, {0, 200}};
  // A share of 0.5 gives 200 + 0.5 × 200 = 300, above the maximum, while -2.0 would reach -200 and
  // stops at 0.
  for (const Case& c : cases) {
    EnergyLevel::FillEnergy();
    EnergyLevel::ChangeEnergyByPercentage(c.percentage);
    EXPECT_EQ(EnergyLevel::CurrentEnergy(), c.after) << c.percentage;
  }
  // Only -1.0 and -2.0 end at zero.
  EXPECT_EQ(outOfEnergyCount, 2);
}

TEST_F(EnergyLevelTest, StartFillsToTheSavedLevelsMaximumWhateverEnergyWasSaved) {
  QuitApp();
  WriteSave("EnergyLevelSave", R"({"Energy": 20.5, "EnergyLevel": 2, "EnergyLevelCost": 450})");
  StartApp();
  EXPECT_EQ(EnergyLevel::MaxEnergy(), 400.0f);
  EXPECT_EQ(EnergyLevel::CurrentEnergy(), 400.0f);
  EXPECT_EQ(EnergyLevel::EnergyLevelCost(), 450);
}

TEST_F(EnergyLevelTest, EverySceneUnloadRefillsAndTheManagerSurvivesIt) {
  host->Frame();
  EnergyLevel::ConsumeEnergy(-120);
  host->Frames(3);
  EXPECT_EQ(EnergyLevel::CurrentEnergy(), 80.0f);

  Engine::SceneManager::LoadScene("Other");
  host->Frame();
  EXPECT_EQ(Engine::SceneManager::ActiveScene().Name(), "Other");
  EXPECT_EQ(EnergyLevel::CurrentEnergy(), 200.0f);

  // Emptied completely this time, so the second unload has to refill from zero.
  EnergyLevel::ConsumeEnergy(-200);
  Engine::SceneManager::LoadScene("Level");
  host->Frame();
  EXPECT_EQ(EnergyLevel::CurrentEnergy(), 200.0f);
  EXPECT_EQ(PersistentNodesNamed("Player Treasure"), 3);
}

TEST_F(EnergyLevelTest, UpgradesStopAtTheLargestInt) {
  QuitApp();
  // The level is one below `INT_MAX` and the price 47 below it, so the first upgrade reaches both
  // limits and the second has to stay there.
  WriteSave("EnergyLevelSave", R"({"EnergyLevel": 2147483646, "EnergyLevelCost": 2147483600})");
  StartApp();
  EnergyLevel::UpgradeEnergy();
  EnergyLevel::UpgradeEnergy();
  EXPECT_EQ(EnergyLevel::CurrentEnergyLevel(), INT_MAX);
  EXPECT_EQ(EnergyLevel::EnergyLevelCost(), INT_MAX);
  // As a float `INT_MAX` becomes 2147483648, and the added 200 is lost in rounding at this size,
  // so the expected value is built with float arithmetic too.
  EXPECT_EQ(EnergyLevel::MaxEnergy(), 200.0f + 100.0f * static_cast<float>(INT_MAX));
  EXPECT_EQ(EnergyLevel::CurrentEnergy(), EnergyLevel::MaxEnergy());
  QuitApp();
  Engine::LogCapture capture;
  StartApp();
  // The record saved at the limits has to load again without being taken for damage.
  EXPECT_TRUE(capture.Texts(Engine::LogLevel::Error).empty());
  EXPECT_EQ(EnergyLevel::CurrentEnergyLevel(), INT_MAX);
}

// The saved energy is refilled at start, so any finite value is taken.
TEST_F(EnergyLevelTest, AnyFiniteSavedEnergyIsTakenAndRefilled) {
  for (const char* energy : {"-3.4e38", "-1", "0", "3.4e38"}) {
    SCOPED_TRACE(energy);
    QuitApp();
    WriteSave("EnergyLevelSave", std::string(R"({"Energy": )") + energy + R"(, "EnergyLevel": 1})");
    Engine::LogCapture capture;
    StartApp();
    EXPECT_TRUE(capture.Texts(Engine::LogLevel::Error).empty());
    EXPECT_EQ(EnergyLevel::CurrentEnergyLevel(), 1);
    EXPECT_EQ(EnergyLevel::CurrentEnergy(), 300.0f);
  }
}

}  // namespace
