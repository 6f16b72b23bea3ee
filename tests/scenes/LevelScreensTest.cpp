// The level's screens as a player meets them: the end screen after time-up and after running out
// of energy, the controls that stay outside it, and the autopilot playing them through.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "TempFolder.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/host/HeadlessHost.h"
#include "engine/io/WallClock.h"
#include "game/digging/CountDownTimer.h"
#include "game/digging/DiggingSpots.h"
#include "game/state/DiggingLevelProgress.h"
#include "game/state/EnergyLevel.h"
#include "game/state/PlayerTreasure.h"
#include "player/PlayerMovement.h"
#include "scenes/AutoplaySession.h"
#include "scenes/GameRegistration.h"
#include "scenes/LevelAssets.h"
#include "scenes/LevelScene.h"
#include "ui/screens/StatUpgradeButton.h"

namespace {

using Delvon::Digging::DiggingLevelProgress;
using Delvon::Digging::DiggingSpots;
using Delvon::GameData::PlayerTreasure;
using Delvon::Scenes::CurrentLevel;

class LevelScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = DelvonTesting::MakeTempFolder("delvon-screens");
    ASSERT_FALSE(folder.empty());
    std::string error;
    ASSERT_TRUE(Delvon::Scenes::LevelAssets::Load(&error)) << error;
    Delvon::RegisterGame();
    Engine::Random::InitState(3);
    Engine::WallClock::StartAt(*Engine::WallClock::ParseIso("2026-06-01T10:00:00"));
  }
  void TearDown() override {
    host.reset();
    Engine::WallClock::ResetSource();
    DelvonTesting::RemoveFolder(folder);
  }

  void Start(float levelSeconds) {
    Delvon::Scenes::LevelAsset asset = Delvon::Scenes::LevelAssets::Current();
    asset.Timer.Duration = levelSeconds;
    Delvon::Scenes::LevelAssets::Set(asset);
    host.emplace(Engine::HeadlessHostOptions{.dataFolder = folder});
    ASSERT_TRUE(host->Start());
    host->Frame();
    // On a first start the privacy gate holds the level still until it is accepted.
    if (GateUp()) Tap(CurrentLevel().consentAccept);
    ASSERT_FALSE(GateUp());
  }

  // A finger's tap on the middle of a button: down in one frame, up in the next.
  void Tap(const Engine::Ref<Engine::Button>& button) {
    ASSERT_TRUE(button) << "no such button";
    ASSERT_TRUE(button->GetNode().IsActiveInHierarchy()) << button->GetNode().Name() << " is hidden";
    const auto* rect = button->GetNode().GetComponent<Engine::RectTransform>();
    const Engine::Vector2 at = rect->ScreenRect().Center();
    host->TouchDown(7, at);
    host->Frame();
    host->TouchUp(7, at);
    host->Frame();
    host->Frames(4);
  }

  static bool Shown(const Engine::Ref<Engine::Button>& button) {
    return button && button->GetNode().IsActiveInHierarchy();
  }
  static bool GateUp() {
    const auto& gate = CurrentLevel().consentCanvas;
    return gate && gate->IsEnabled() && gate->GetNode().IsActiveInHierarchy();
  }
  static bool EndScreenOpen() { return CurrentLevel().endCanvas && CurrentLevel().endCanvas->IsEnabled(); }

  std::filesystem::path folder;
  std::optional<Engine::HeadlessHost> host;
};

TEST_F(LevelScreens, BuyAtTimeOutThenReopenTheUpgradesAndContinue) {
  Start(2.0f);
  const auto& level = CurrentLevel();
  EXPECT_FALSE(EndScreenOpen());
  EXPECT_FALSE(Shown(level.continueButton));
  PlayerTreasure::AddCoins(400);
  ASSERT_TRUE(host->RunUntil([] { return EndScreenOpen(); }, 60 * 4));
  ASSERT_GT(DiggingSpots::GetDiggingSpotCount(), 0) << "the time ran out with spots left";
  host->Frame();
  EXPECT_TRUE(Shown(level.continueButton));
  EXPECT_FALSE(Shown(level.upgradesButton)) << "the upgrades are open";

  // A purchase with spots left closes the screen; continue stays, and the way back shows.
  Tap(level.upgrades[0]->attachedButton);
  EXPECT_EQ(DiggingLevelProgress::GetDiggingPowerLevel(), 1);
  EXPECT_EQ(PlayerTreasure::GetCoinCount(), 250);
  EXPECT_FALSE(EndScreenOpen());
  EXPECT_TRUE(Shown(level.continueButton));
  ASSERT_TRUE(Shown(level.upgradesButton));

  Tap(level.upgradesButton);
  EXPECT_TRUE(EndScreenOpen());
  EXPECT_FALSE(Shown(level.upgradesButton));
  Tap(level.upgrades[1]->attachedButton);
  EXPECT_EQ(EnergyLevel::CurrentEnergyLevel(), 1);

  const Engine::Object* oldTimer = level.timer.TryGet();
  Tap(level.continueButton);
  ASSERT_TRUE(CurrentLevel().timer);
  EXPECT_NE(CurrentLevel().timer.TryGet(), oldTimer) << "continue loaded a new level";
  EXPECT_FALSE(EndScreenOpen());
  EXPECT_FALSE(Shown(CurrentLevel().continueButton));
  EXPECT_EQ(DiggingLevelProgress::GetDiggingPowerLevel(), 1) << "purchases carry over";
}

TEST_F(LevelScreens, EnergyOutBuyEnergyDigOnThenTimeUp) {
  Start(40.0f);
  const auto& level = CurrentLevel();
  PlayerTreasure::AddCoins(150);
  EnergyLevel::ConsumeEnergy(-EnergyLevel::MaxEnergy());  // a reduction is negative
  ASSERT_TRUE(host->RunUntil([] { return EndScreenOpen(); }, 60 * 4)) << "opens after its delay";
  host->Frames(40);  // the pop-in
  EXPECT_TRUE(Shown(level.continueButton));
  EXPECT_FALSE(level.movement->CanMove) << "collapsed";

  Tap(level.upgrades[1]->attachedButton);
  EXPECT_EQ(EnergyLevel::CurrentEnergyLevel(), 1);
  EXPECT_FLOAT_EQ(EnergyLevel::CurrentEnergy(), EnergyLevel::MaxEnergy()) << "an energy upgrade refills";
  EXPECT_FALSE(EndScreenOpen()) << "the player digs on";

  // The autopilot takes over and digs until the time is up (a day level: no pursuer).
  Delvon::Scenes::AutoplaySession session;
  session.Attach();
  const int before = DiggingSpots::GetDiggingSpotCount();
  const auto result = session.PlayLevel(*host, 60 * 60);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->end, "time_up");
  EXPECT_LT(DiggingSpots::GetDiggingSpotCount(), before) << "dug on after the purchase";
  // Time-up switched the screen on; treasure still landing closes it again while spots remain,
  // so the upgrades are then a tap away.
  host->Frames(2);
  EXPECT_TRUE(EndScreenOpen() || Shown(level.upgradesButton)) << result->ToJson();
  EXPECT_TRUE(Shown(level.continueButton));
}

TEST_F(LevelScreens, TheAutopilotClaimsTheOfflineRewardBuysTheCheapestAndContinues) {
  // A first run starts the offline clock; the next one comes back twenty hours later.
  Start(6.0f);
  host.reset();
  Engine::WallClock::StartAt(*Engine::WallClock::ParseIso("2026-06-02T06:00:00"));
  Start(6.0f);
  ASSERT_TRUE(CurrentLevel().offlineCanvas && CurrentLevel().offlineCanvas->IsEnabled()) << "welcome back";

  Delvon::Scenes::AutoplaySession session;
  session.throughEndScreen = true;
  session.Attach();
  const auto result = session.PlayLevel(*host, 60 * 120);
  ASSERT_TRUE(result);
  ASSERT_TRUE(session.LeftThroughContinue());
  // 20 hours of 450 coins per 10 at level 0; the level pays some more.
  EXPECT_EQ(result->offlineClaimed, 900);
  EXPECT_GE(result->lifetimeCoins, 900);
  // 150 a level at first, 150 more for each bought, the cheapest first, power before the others
  // on a tie: 900 coins buy power, energy, offline (450), then power again (300): 750.
  EXPECT_EQ(result->upgradePower, 2) << result->ToJson();
  EXPECT_EQ(result->upgradeEnergy, 1);
  EXPECT_EQ(result->upgradeOffline, 1);
  EXPECT_EQ(result->coins, result->lifetimeCoins - 750);
  EXPECT_FALSE(CurrentLevel().offlineCanvas->IsEnabled()) << "the next level does not greet again";
}

}  // namespace
