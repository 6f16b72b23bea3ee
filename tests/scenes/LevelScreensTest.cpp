// The level's screens as a player meets them: the end screen after time-up and after running out
// of energy, the controls that stay outside it, and the autopilot playing them through.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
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
#include "engine/math/Format.h"
#include "game/digging/CountDownTimer.h"
#include "game/digging/DiggingSpots.h"
#include "game/digging/PlayerEnergyDrainer.h"
#include "game/lighting/DayTimeLighting.h"
#include "game/treasures/TreasureGenerator.h"
#include "game/state/DiggingLevelProgress.h"
#include "game/state/EnergyLevel.h"
#include "game/state/PlayerTreasure.h"
#include "player/PlayerMovement.h"
#include "scenes/AutoplaySession.h"
#include "scenes/GameRegistration.h"
#include "scenes/LevelAssets.h"
#include "scenes/LevelScene.h"
#include "engine/canvas/TextLabel.h"
#include "ui/hud/CountDownTimerUI.h"
#include "ui/screens/DiggingPowerLevelUpUI.h"
#include "ui/screens/EndScreen.h"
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

// How a level ends, and what its end screen then does.
struct Ending {
  const char* name;
  float levelSeconds;
  void (*end)();  // ends the level after one spot is dug and paid (none for the timer)
  EndScreen::Ending ending;
  bool levelGoesOn;  // a purchase closes the screen so the player can dig on
};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

void RunOutOfEnergy() { EnergyLevel::ConsumeEnergy(-EnergyLevel::CurrentEnergy()); }
void CatchTheCharacter() { CurrentLevel().drainer->Catch(); }  // the pursuer's strike
void DigTheRest() {
  while (DiggingSpots::GetDiggingSpotCount() > 0) CurrentLevel().spots->RemovePosition(DiggingSpots::GetDiggingSpot(0));
}

class LevelEndings : public LevelScreens, public testing::WithParamInterface<Ending> {
 protected:
  static const EndScreen& Screen() { return CurrentLevel().endScreen.Get(); }
  static std::string Text(const Engine::TextLabel* label) { return label ? label->text : "(none)"; }
  static bool Active(const Engine::Node* node) { return node && node->IsActiveInHierarchy(); }
  // Frames until the end screen is open, its figures have stopped counting and no treasure is
  // on its way: at most the level's whole time (the timer may still be running) and the count.
  bool Settle() {
    return host->RunUntil(
        [] {
          return EndScreenOpen() && !Screen().IsCounting() && CurrentLevel().generator->PendingValues().empty();
        },
        60 * 20);
  }
  static int SavedCoins(const std::filesystem::path& folder) {
    std::ifstream in(folder / "CoinsSave.json");
    const auto saved = nlohmann::json::parse(in, nullptr, false);
    return saved.is_object() ? saved.value("CoinCount", -1) : -1;
  }
};

TEST_P(LevelEndings, TheEndScreenSaysWhyShowsTheRightFiguresAndKeepsPurchases) {
  const Ending& c = GetParam();
  Start(c.levelSeconds);
  const auto& level = CurrentLevel();
  ASSERT_FALSE(DayTimeLighting::IsNight) << "a day level: no pursuer comes by";
  PlayerTreasure::AddCoins(500);  // coins from elsewhere (offline, daily, console): not this level's

  // One spot dug where the character stands, and its treasure paid.
  DiggingSpots::GetDiggingSpot(0)->GetNode().SetPosition(level.movement->GetNode().Position());
  const int spots = DiggingSpots::GetDiggingSpotCount();
  ASSERT_TRUE(host->RunUntil([&] { return DiggingSpots::GetDiggingSpotCount() < spots; }, 60 * 12));
  ASSERT_TRUE(host->RunUntil([] { return PlayerTreasure::GetCoinCount() > 500; }, 60 * 3));
  const int found = PlayerTreasure::GetCoinCount() - 500;
  EXPECT_FALSE(EndScreenOpen());

  if (c.end) c.end();
  ASSERT_TRUE(Settle()) << "the end screen opened and settled";
  EXPECT_EQ(Screen().GetEnding(), c.ending);
  EXPECT_EQ(Text(Screen().endMessage), EndScreen::Title(c.ending));
  EXPECT_EQ(Screen().CanLevelGoOn(), c.levelGoesOn);
  EXPECT_EQ(Screen().LevelTreasure(), found);
  EXPECT_EQ(Text(Screen().levelTreasureCounter), Engine::Format("+{0}", found)) << "what this level's treasure paid";
  EXPECT_EQ(Text(Screen().coinCounter), std::to_string(500 + found)) << "the wallet";
  EXPECT_EQ(Active(Screen().celebration), c.ending == EndScreen::Ending::AllDug);
  EXPECT_EQ(Active(Screen().carryOverNote),
            !c.levelGoesOn && c.ending != EndScreen::Ending::AllDug) << "upgrades carry into the next level";
  EXPECT_EQ(SavedCoins(folder), 500 + found) << "saved as the screen opened";

  // A coin landing late is counted in, and never closes the screen.
  PlayerTreasure::AddCoins(7);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Text(Screen().coinCounter), std::to_string(507 + found));

  // A purchase: while the level can go on it closes the screen (dig on), and the Upgrades
  // control opens it again; once it cannot, the shop stays open.
  host->Frames(30);  // the pop-in
  Tap(level.upgrades[0]->attachedButton);
  ASSERT_EQ(DiggingLevelProgress::GetDiggingPowerLevel(), 1) << "power bought";
  EXPECT_EQ(EndScreenOpen(), !c.levelGoesOn);
  EXPECT_EQ(Shown(level.upgradesButton), c.levelGoesOn);
  if (c.levelGoesOn) Tap(level.upgradesButton);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Text(Screen().coinCounter), std::to_string(357 + found)) << "the wallet after the purchase";
  EXPECT_EQ(SavedCoins(folder), 357 + found) << "saved after the purchase";
  // The quick power element shows what the power button shows, and what it charges.
  const auto* quick = Screen().diggingPowerLevelUpUI;
  EXPECT_EQ(Text(quick->levelNumber), Text(level.upgrades[0]->statLevelNumber));
  EXPECT_EQ(Text(quick->costText), Text(level.upgrades[0]->statUpgradeCost));
  EXPECT_EQ(Text(quick->costText), "$300");

  // Energy next: a second purchase without reopening anything once the level is over.
  host->Frames(30);
  if (c.levelGoesOn) {
    Tap(level.upgrades[1]->attachedButton);
    EXPECT_FALSE(EndScreenOpen()) << "the refill lets the player dig on";
    EXPECT_TRUE(level.movement->CanMove);
    return;
  }
  Tap(level.upgrades[1]->attachedButton);
  EXPECT_EQ(EnergyLevel::CurrentEnergyLevel(), 1);
  EXPECT_TRUE(EndScreenOpen());
  host->Frames(60);
  EXPECT_TRUE(EndScreenOpen()) << "it stays until the player continues";
  EXPECT_FLOAT_EQ(EnergyLevel::CurrentEnergy(), EnergyLevel::MaxEnergy()) << "nothing drains the refill";
  if (c.ending != EndScreen::Ending::AllDug) {
    EXPECT_FALSE(level.movement->CanMove) << "the level does not go on";
  }
  EXPECT_EQ(Text(Screen().endMessage), EndScreen::Title(c.ending));

  const Engine::Object* oldTimer = level.timer.TryGet();
  Tap(level.continueButton);
  ASSERT_TRUE(CurrentLevel().timer);
  EXPECT_NE(CurrentLevel().timer.TryGet(), oldTimer) << "continue loaded a new level";
  EXPECT_FALSE(EndScreenOpen());
  EXPECT_EQ(DiggingLevelProgress::GetDiggingPowerLevel(), 1) << "purchases carry over";
  EXPECT_EQ(EnergyLevel::CurrentEnergyLevel(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, LevelEndings,
    testing::Values(Ending{"TimeUp", 14.0f, nullptr, EndScreen::Ending::TimeUp, false},
                    Ending{"AllDug", 60.0f, &DigTheRest, EndScreen::Ending::AllDug, false},
                    Ending{"OutOfEnergy", 60.0f, &RunOutOfEnergy, EndScreen::Ending::OutOfEnergy, true},
                    Ending{"Caught", 60.0f, &CatchTheCharacter, EndScreen::Ending::Caught, false}),
    [](const testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

TEST_F(LevelScreens, TheCountdownPulsesInItsLastSecondsWithoutVanishing) {
  Start(12.0f);
  const Engine::Scene& scene = Engine::SceneManager::ActiveScene();
  const CountDownTimerUI* countdown = nullptr;
  for (size_t i = 0; i < scene.RootCount() && !countdown; ++i) {
    const auto found = scene.Root(i)->GetComponentsInChildren<CountDownTimerUI>(true);
    if (!found.empty()) countdown = found.front();
  }
  ASSERT_NE(countdown, nullptr);
  float smallest = 1.0f, largest = 1.0f;
  ASSERT_TRUE(host->RunUntil(
      [&] {
        const float scale = countdown->backGround->LocalScale().x;
        smallest = std::min(smallest, scale);
        largest = std::max(largest, scale);
        return CurrentLevel().timer->GetRemainingTime() <= 0.0f;
      },
      60 * 14));
  EXPECT_GT(largest, 1.05f) << "the last seconds pulse";
  EXPECT_GT(smallest, 0.8f) << "and the panel never shrinks away";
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
  // Time-up opened the screen, and treasure still landing keeps it open.
  host->Frames(120);
  EXPECT_TRUE(EndScreenOpen()) << result->ToJson();
  EXPECT_EQ(CurrentLevel().endScreen->GetEnding(), EndScreen::Ending::TimeUp);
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
