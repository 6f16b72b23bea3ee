// The end screen: each way it opens and closes, the pop-in and coin count-up of an opening, and
// its subscriptions ending with the level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "engine/core/SceneManager.h"
#include "game/state/EnergyLevel.h"
#include "game/state/PlayerTreasure.h"
#include "ui/screens/DiggingPowerLevelUpUI.h"
#include "ui/screens/EndScreen.h"
#include "ui/screens/StatUpgradeButton.h"

namespace {

using Delvon::GameData::PlayerTreasure;
using Engine::Node;
using Engine::Vector3;

class EndScreenTest : public UiTesting::ScreensTest {
 protected:
  // Two spots, 0.25 s frames unless asked, `coins` in the wallet when the level starts, and the end screen
  // (window, coin label, digging-power element, one power upgrade button). Nothing has started.
  void Start(int coins, bool withTimer = false, float duration = 1.0f, float frameTime = 0.25f) {
    Delvon::Testing::LevelSetup level;
    level.frameTime = frameTime;
    level.maxSpots = 2;
    level.timer = withTimer;
    level.duration = duration;
    StartScreens(level);
    PlayerTreasure::AddCoins(coins);
    Build([this] {
      Engine::Canvas* canvas = AddCanvas("End Screen");
      screen = canvas->GetNode().AddComponent<EndScreen>();
      screen->countDownTimer = timer;  // null without one
      screen->diggingSpots = spots;
      screen->attachedCanvas = canvas;
      screen->window = AddPanel("Window", canvas->GetNode());
      screen->coinCounter = AddLabel("Coins", *screen->window, {0, 150});
      screen->delay = 1.0f;

      Engine::Button* powerButton = AddButton("Power", *screen->window, {-150, 0});
      power = powerButton->GetNode().AddComponent<Delvon::Digging::DiggingPowerLevelUpUI>();
      power->attachedButton = powerButton;
      power->costText = AddLabel("Cost", powerButton->GetNode(), {0, -10}, {80, 20});
      screen->diggingPowerLevelUpUI = power;

      Engine::Button* upgradeButton = AddButton("Upgrade", *screen->window, {150, 0});
      upgrade = upgradeButton->GetNode().AddComponent<StatUpgradeButton>();
      upgrade->attachedButton = upgradeButton;
    });
  }

  bool Open() const { return screen->IsOpen(); }
  float WindowScale() const { return screen->window->LocalScale().x; }
  std::string CoinLabel() const { return screen->coinCounter->text; }
  void DigOne() { spots->RemovePosition(Spot(0)); }
  static void RunOutOfEnergy() { EnergyLevel::ConsumeEnergy(-EnergyLevel::CurrentEnergy()); }

  // The coin label after each of `frames` frames.
  std::vector<std::string> CoinLabels(int frames) {
    std::vector<std::string> labels;
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      labels.push_back(CoinLabel());
    }
    return labels;
  }

  EndScreen* screen = nullptr;
  Delvon::Digging::DiggingPowerLevelUpUI* power = nullptr;
  StatUpgradeButton* upgrade = nullptr;
};

TEST_F(EndScreenTest, TheLastSpotOpensItAtOnceCountingFromTheLevelStart) {
  Start(100);
  Frames(1);
  EXPECT_FALSE(Open()) << "closed at its start";
  EXPECT_FALSE(power->attachedButton->interactable);

  PlayerTreasure::AddCoins(40);  // the first spot's treasure
  DigOne();
  EXPECT_EQ(screen->DiggingSpotCount(), 1);
  EXPECT_FALSE(Open());
  PlayerTreasure::AddCoins(20);
  EXPECT_FALSE(Open());
  EXPECT_FALSE(power->attachedButton->interactable) << "the element does not follow the wallet";

  DigOne();
  EXPECT_TRUE(Open());
  EXPECT_EQ(WindowScale(), 0.0f);
  EXPECT_TRUE(power->attachedButton->interactable) << "refreshed by the opening";
  EXPECT_EQ(screen->CoinCount(), 160);

  // Treasure still flying in finds the screen open: no new pop-in, but the count follows it.
  std::vector<std::string> labels = CoinLabels(1);
  const float growing = WindowScale();
  ASSERT_GT(growing, 0.0f);
  PlayerTreasure::AddCoins(5);
  EXPECT_TRUE(Open());
  EXPECT_EQ(WindowScale(), growing);
  EXPECT_EQ(screen->CoinCount(), 165);

  // 100 -> 160, then on to 165 from where it stood: climbing every frame, 165 at the end.
  for (const std::string& label : CoinLabels(4)) labels.push_back(label);
  ASSERT_EQ(labels.size(), 5u);
  int previous = 100;
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_GT(std::stoi(labels[i]), previous) << i;
    EXPECT_LT(std::stoi(labels[i]), 165) << i;
    previous = std::stoi(labels[i]);
  }
  EXPECT_EQ(labels[4], "165");
  EXPECT_EQ(WindowScale(), 1.0f);
  EXPECT_EQ(screen->GetEnding(), EndScreen::Ending::AllDug);
  EXPECT_FALSE(screen->CanLevelGoOn());
}

TEST_F(EndScreenTest, OutOfEnergyOpensAfterTheDelayAndOnlyAPurchaseClosesIt) {
  Start(200, /*withTimer=*/false, 1.0f, /*frameTime=*/0.05f);
  Frames(1);
  RunOutOfEnergy();
  Frames(10);
  PlayerTreasure::AddCoins(20);  // arriving during the delay
  Frames(5);
  EXPECT_FALSE(Open()) << "0.75 s of the 1 s delay";
  ASSERT_TRUE(host->RunUntil([&] { return Open(); }, 10));
  EXPECT_EQ(WindowScale(), 0.0f);
  EXPECT_EQ(screen->GetEnding(), EndScreen::Ending::OutOfEnergy);
  EXPECT_TRUE(screen->CanLevelGoOn()) << "time is left: new energy lets the player dig on";
  std::vector<std::string> labels = CoinLabels(20);
  EXPECT_GE(std::stoi(labels.front()), 200);
  EXPECT_LT(std::stoi(labels.front()), 220);
  EXPECT_EQ(labels.back(), "220");

  PlayerTreasure::AddCoins(30);  // a dig's treasure landing late keeps it open
  EXPECT_TRUE(Open());
  EXPECT_EQ(CoinLabels(20).back(), "250");

  Tap(*upgrade->attachedButton);  // a purchase with spots left closes it: dig on
  ASSERT_EQ(PlayerTreasure::GetCoinCount(), 100) << "the upgrade was bought";
  EXPECT_FALSE(Open());

  // The last spots: it opens anew, counting from the previous count.
  DigOne();
  DigOne();
  EXPECT_TRUE(Open());
  EXPECT_EQ(WindowScale(), 0.0f);
  labels = CoinLabels(20);
  EXPECT_LE(std::stoi(labels.front()), 250);
  EXPECT_GT(std::stoi(labels.front()), 100);
  EXPECT_EQ(labels.back(), "100");
}

TEST_F(EndScreenTest, TimeUpOpensItCountingAndItStaysThroughCoinsAndPurchases) {
  Start(100, /*withTimer=*/true, /*duration=*/1.0f);
  Frames(1);
  PlayerTreasure::AddCoins(400);  // 500: the element is buyable once refreshed
  ASSERT_TRUE(host->RunUntil([&] { return Open(); }, 8));
  EXPECT_EQ(WindowScale(), 0.0f) << "popping in";
  EXPECT_TRUE(power->attachedButton->interactable) << "refreshed by the opening";
  EXPECT_EQ(screen->GetEnding(), EndScreen::Ending::TimeUp);
  EXPECT_FALSE(screen->CanLevelGoOn());
  Frames(8);
  EXPECT_FLOAT_EQ(WindowScale(), 1.0f);
  EXPECT_EQ(CoinLabel(), "500") << "counted up to the wallet";

  // The partial treasure of a dig cut short lands with spots left: the screen stays.
  PlayerTreasure::AddCoins(3);
  Frames(8);
  EXPECT_TRUE(Open());
  EXPECT_EQ(CoinLabel(), "503");

  // Purchases keep it open too; each refreshes the figures and both power controls.
  Tap(*upgrade->attachedButton);
  ASSERT_EQ(PlayerTreasure::GetCoinCount(), 353) << "the upgrade was bought";
  EXPECT_TRUE(Open());
  EXPECT_EQ(power->costText->text, "$300") << "the quick element shows the new price";
  Tap(*upgrade->attachedButton);
  ASSERT_EQ(PlayerTreasure::GetCoinCount(), 53) << "a second upgrade, without reopening anything";
  EXPECT_TRUE(Open());
  Frames(8);
  EXPECT_EQ(CoinLabel(), "53");
  EXPECT_EQ(power->costText->text, "$450");
  EXPECT_FALSE(power->attachedButton->interactable);
}

TEST_F(EndScreenTest, ALeavingLevelTakesEverySubscriptionBack) {
  const size_t coins = PlayerTreasure::coinCountChanged.SubscriberCount();
  const size_t energy = EnergyLevel::OutOfEnergy.SubscriberCount();
  const size_t refresh = StatUpgradeButton::refreshAll.SubscriberCount();
  Start(100, /*withTimer=*/true);
  Frames(1);
  RunOutOfEnergy();  // a delayed opening pending when the level goes

  Engine::SceneManager::LoadScene("MainMenu");
  Frames(1);
  EXPECT_EQ(PlayerTreasure::coinCountChanged.SubscriberCount(), coins);
  EXPECT_EQ(EnergyLevel::OutOfEnergy.SubscriberCount(), energy);
  EXPECT_EQ(StatUpgradeButton::refreshAll.SubscriberCount(), refresh);
  PlayerTreasure::AddCoins(5);
  RunOutOfEnergy();
  StatUpgradeButton::refreshAll.Invoke();
  Frames(8);  // the delay passes with nothing left to open (the sanitizer build watches)
}

}  // namespace
