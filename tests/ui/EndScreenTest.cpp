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

  // Treasure still flying in finds the screen open: no new pop-in, no new count.
  std::vector<std::string> labels = CoinLabels(1);
  const float growing = WindowScale();
  ASSERT_GT(growing, 0.0f);
  PlayerTreasure::AddCoins(5);
  EXPECT_TRUE(Open());
  EXPECT_EQ(WindowScale(), growing);

  // 100 -> 160, climbing every frame, reached at 1 s (the fourth frame) and not before.
  for (const std::string& label : CoinLabels(3)) labels.push_back(label);
  ASSERT_EQ(labels.size(), 4u);
  int previous = 100;
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_GT(std::stoi(labels[i]), previous) << i;
    EXPECT_LT(std::stoi(labels[i]), 160) << i;
    previous = std::stoi(labels[i]);
  }
  EXPECT_EQ(labels[3], "160");
  EXPECT_EQ(WindowScale(), 1.0f);
}

TEST_F(EndScreenTest, OutOfEnergyOpensAfterTheDelayAndACoinClosesIt) {
  Start(100, /*withTimer=*/false, 1.0f, /*frameTime=*/0.05f);
  Frames(1);
  RunOutOfEnergy();
  Frames(10);
  PlayerTreasure::AddCoins(20);  // arriving during the delay
  Frames(5);
  EXPECT_FALSE(Open()) << "0.75 s of the 1 s delay";
  ASSERT_TRUE(host->RunUntil([&] { return Open(); }, 10));
  EXPECT_EQ(WindowScale(), 0.0f);
  std::vector<std::string> labels = CoinLabels(20);
  EXPECT_GE(std::stoi(labels.front()), 100);
  EXPECT_LT(std::stoi(labels.front()), 120);
  EXPECT_EQ(labels.back(), "120");

  PlayerTreasure::AddCoins(30);  // with spots left a wallet change closes it
  EXPECT_FALSE(Open());

  // The last spots: it opens anew, counting from the previous opening's count.
  DigOne();
  DigOne();
  EXPECT_TRUE(Open());
  EXPECT_EQ(WindowScale(), 0.0f);
  labels = CoinLabels(20);
  EXPECT_GE(std::stoi(labels.front()), 120);
  EXPECT_LT(std::stoi(labels.front()), 150);
  EXPECT_EQ(labels.back(), "150");
}

TEST_F(EndScreenTest, TimeUpOnlySwitchesTheCanvasOnAndAPurchaseWithSpotsLeftClosesIt) {
  Start(100, /*withTimer=*/true, /*duration=*/1.0f);
  screen->window->SetLocalScale({0.7f, 0.7f, 0.7f});
  screen->coinCounter->text = "Coins";
  Frames(1);
  PlayerTreasure::AddCoins(60);  // 160: the element would be buyable if refreshed
  ASSERT_TRUE(host->RunUntil([&] { return Open(); }, 8));
  EXPECT_FALSE(power->attachedButton->interactable);
  Frames(8);
  EXPECT_FLOAT_EQ(WindowScale(), 0.7f);
  EXPECT_EQ(CoinLabel(), "Coins");

  // Spots remain, so a purchase closes the screen even now, and nothing opens it again by
  // itself (the scene keeps its continue control outside this canvas for that reason).
  Tap(*upgrade->attachedButton);
  ASSERT_EQ(PlayerTreasure::GetCoinCount(), 10) << "the upgrade was bought";
  EXPECT_FALSE(Open());
  RunOutOfEnergy();
  Frames(8);
  EXPECT_TRUE(Open()) << "a later trigger opens it anew";
  EXPECT_FLOAT_EQ(WindowScale(), 1.0f) << "with its pop-in";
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
