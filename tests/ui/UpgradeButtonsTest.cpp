// The upgrade buttons of the end screen: which manager each stat buys from, when a button can
// be bought, the order of refreshes around a purchase, the press pulse, and the older
// digging-power element.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "engine/canvas/OutlineEffect.h"
#include "engine/canvas/ShineEffect.h"
#include "game/state/DiggingLevelProgress.h"
#include "game/state/EnergyLevel.h"
#include "game/state/OfflineReward.h"
#include "game/state/PlayerTreasure.h"
#include "ui/screens/DiggingPowerLevelUpUI.h"
#include "ui/screens/StatUpgradeButton.h"

namespace {

using Delvon::Digging::DiggingLevelProgress;
using Delvon::GameData::PlayerTreasure;
using Engine::Node;
using Engine::Vector3;
using Stat = StatUpgradeButton::Stat;

// Fixture for both kinds of upgrade control. A test calls Start first, then adds its buttons, and
// only then runs frames, so the controls first show their figures with the wallet and levels
// already set up.
class UpgradeButtonsTest : public UiTesting::ScreensTest {
 protected:
  // The level with 0.05 s frames and `coins` in the wallet; nothing has started yet.
  void Start(int coins) {
    Delvon::Testing::LevelSetup level;
    level.frameTime = 0.05f;
    level.maxSpots = 2;
    StartScreens(level);
    PlayerTreasure::AddCoins(coins);
    // AddUpgrade and AddElement dereference this panel, so Start has to run before either. The
    // node belongs to the scene and the fixture only points at it.
    Build([this] { panel = &AddCanvas("End Screen")->GetNode(); });
  }

  // A button of the stat with its labels, shine and outline, built into the panel.
  StatUpgradeButton* AddUpgrade(Stat stat, Engine::Vector2 position) {
    StatUpgradeButton* upgrade = nullptr;
    Build([&] {
      Engine::Button* button = AddButton("Upgrade", *panel, position);
      upgrade = button->GetNode().AddComponent<StatUpgradeButton>();
      upgrade->statType = stat;
      upgrade->attachedButton = button;
      upgrade->statLevelNumber = AddLabel("Level", button->GetNode(), {0, 10}, {80, 20});
      upgrade->statUpgradeCost = AddLabel("Cost", button->GetNode(), {0, -10}, {80, 20});
      upgrade->shine = button->GetNode().AddComponent<Engine::ShineEffect>();
      upgrade->outline = button->GetNode().AddComponent<Engine::OutlineEffect>();
    });
    return upgrade;
  }

  // What a player sees of one button, compared as a whole. The level text is one above the stored
  // level, so a stored 0 reads "1". PrintTo is the hook GoogleTest uses to print the value when a
  // check fails.
  struct Shown {
    std::string level;
    std::string cost;
    bool interactable;
    friend bool operator==(const Shown&, const Shown&) = default;
    friend void PrintTo(const Shown& shown, std::ostream* os) {
      *os << '{' << shown.level << ", " << shown.cost << ", " << (shown.interactable ? "buyable" : "locked") << '}';
    }
  };
  // Reads both labels without a null check, so it needs a button that was given them, as
  // AddUpgrade does.
  static Shown Show(const StatUpgradeButton& upgrade) {
    return {upgrade.statLevelNumber->text, upgrade.statUpgradeCost->text, upgrade.attachedButton->interactable};
  }

  Node* panel = nullptr;
};

TEST_F(UpgradeButtonsTest, EachStatBuysFromItsOwnManager) {
  // Exactly three first upgrades at 150 each: 450, 300, 150, then 0.
  Start(450);
  StatUpgradeButton* power = AddUpgrade(Stat::Power, {-200, 0});
  StatUpgradeButton* energy = AddUpgrade(Stat::Energy, {0, 0});
  StatUpgradeButton* offline = AddUpgrade(Stat::Offline, {200, 0});
  // A negative amount lowers the energy. With 50 gone, the closing check can tell a refill to the
  // new maximum from a rise by the upgrade's gain alone.
  EnergyLevel::ConsumeEnergy(-50);
  Frames(1);
  for (StatUpgradeButton* upgrade : {power, energy, offline})
    EXPECT_EQ(Show(*upgrade), (Shown{"1", "$150", true}));

  // Reads the levels afresh at each call, in the order power, energy, offline, so a purchase that
  // reached the wrong manager shows up in the wrong slot.
  auto levels = [] {
    return std::vector<int>{DiggingLevelProgress::GetDiggingPowerLevel(), EnergyLevel::CurrentEnergyLevel(),
                            OfflineReward::Level()};
  };
  struct Case {
    StatUpgradeButton* upgrade;
    std::vector<int> levelsAfter;
    int coinsAfter;
    bool buyableAgain;  // the wallet still covers the new price
  };
  // The rows build on each other and must stay in this order, since all three buy from one wallet.
  // After power, 300 coins still meet the new price of 300; after energy, 150 do not.
  const Case cases[] = {
      {power, {1, 0, 0}, 300, true}, {energy, {1, 1, 0}, 150, false}, {offline, {1, 1, 1}, 0, false}};
  for (const Case& c : cases) {
    Tap(*c.upgrade->attachedButton);
    EXPECT_EQ(levels(), c.levelsAfter);
    EXPECT_EQ(PlayerTreasure::GetCoinCount(), c.coinsAfter);
    EXPECT_EQ(Show(*c.upgrade), (Shown{"2", "$300", c.buyableAgain}));
  }
  EXPECT_FLOAT_EQ(DiggingLevelProgress::CurrentDiggingPower(), 6.0f);
  EXPECT_FLOAT_EQ(EnergyLevel::CurrentEnergy(), 300.0f) << "the energy upgrade refills to the new maximum";
}

TEST_F(UpgradeButtonsTest, BuyableExactlyAtThePriceWithOutlineAndShine) {
  Start(150);
  StatUpgradeButton* upgrade = AddUpgrade(Stat::Offline, {0, 0});
  Frames(1);
  EXPECT_TRUE(upgrade->attachedButton->interactable);
  EXPECT_TRUE(upgrade->outline->IsEnabled());
  EXPECT_TRUE(upgrade->shine->IsPlaying());
  // Lets the sweep run for 0.2 s, so that the later locations of -1 and 0 show a real reset and
  // not a shine that never moved.
  Frames(4);

  // No frame runs between this and the checks below, so the button has to react within the
  // wallet's change event itself.
  ASSERT_TRUE(PlayerTreasure::SubstractCoins(1));  // one coin short
  EXPECT_FALSE(upgrade->attachedButton->interactable);
  EXPECT_FALSE(upgrade->outline->IsEnabled());
  EXPECT_FALSE(upgrade->shine->IsPlaying());
  EXPECT_EQ(upgrade->shine->Location(), -1.0f) << "stopped and put back";
  Tap(*upgrade->attachedButton);
  EXPECT_EQ(OfflineReward::Level(), 0);
  EXPECT_EQ(PlayerTreasure::GetCoinCount(), 149);

  // Back from 149 to 150, which meets the price again; the checks follow without a frame here too.
  PlayerTreasure::AddCoin();
  EXPECT_TRUE(upgrade->attachedButton->interactable);
  EXPECT_TRUE(upgrade->outline->IsEnabled());
  EXPECT_TRUE(upgrade->shine->IsPlaying());
  EXPECT_FLOAT_EQ(upgrade->shine->Location(), 0.0f) << "the sweep starts again from its start";
}

TEST_F(UpgradeButtonsTest, APurchaseRefreshesEveryButtonWithTheOldPriceThenTheNew) {
  Start(300);
  // Calling the manager directly raises level and price but leaves the wallet at 300, so the
  // energy button starts out just affordable.
  EnergyLevel::UpgradeEnergy();  // the energy upgrade now costs 300
  StatUpgradeButton* power = AddUpgrade(Stat::Power, {-200, 0});
  StatUpgradeButton* energy = AddUpgrade(Stat::Energy, {0, 0});
  StatUpgradeButton* offline = AddUpgrade(Stat::Offline, {200, 0});
  Frames(1);
  EXPECT_EQ(Show(*energy), (Shown{"2", "$300", true}));

  // Subscribed after the buttons, so each probe sees what every button shows at that moment.
  std::vector<std::vector<Shown>> seen;
  auto look = [&] { seen.push_back({Show(*power), Show(*energy), Show(*offline)}); };
  // Both subscriptions are locals declared after the list and the lambda they use, so they are
  // destroyed before them.
  Engine::Subscription afterSpending = PlayerTreasure::coinCountChanged.Subscribe([&](int) { look(); });
  Engine::Subscription afterUpgrade = StatUpgradeButton::refreshAll.Subscribe(look);
  Tap(*power->attachedButton);

  // Exactly two snapshots are expected, one per event. Spending takes 300 to 150, which locks
  // energy at once, while power still shows its old price of 150 and so looks buyable until the
  // upgrade is applied.
  const std::vector<std::vector<Shown>> expected{
      // 150 coins left, the power upgrade not yet applied.
      {{"1", "$150", true}, {"2", "$300", false}, {"1", "$150", true}},
      // The power upgrade applied.
      {{"2", "$300", false}, {"2", "$300", false}, {"1", "$150", true}},
  };
  EXPECT_EQ(seen, expected);
}

TEST_F(UpgradeButtonsTest, ASecondQuickPressPulsesFromItsScaleAndReturnsToRest) {
  Start(1000);
  StatUpgradeButton* upgrade = AddUpgrade(Stat::Power, {0, 0});
  upgrade->scaleChange = 0.2f;
  upgrade->scaleChangeDuration = 0.2f;  // four frames each way
  Node& node = upgrade->attachedButton->GetNode();
  Frames(1);

  Tap(*upgrade->attachedButton);
  Frames(1);
  // Press and release are sent separately here, because the scale has to be read between them,
  // while the first pulse is still growing.
  host->TouchDown(0, node.GetComponent<Engine::RectTransform>()->ScreenRect().Center());
  Frames(1);
  const float pressedAt = node.LocalScale().x;  // still growing
  ASSERT_GT(pressedAt, 1.0f);
  ASSERT_LT(pressedAt, 1.2f);
  host->TouchUp(0, node.GetComponent<Engine::RectTransform>()->ScreenRect().Center());
  float peak = 0;
  // Twenty frames are 1 s, well past the 0.4 s a pulse takes to grow and shrink, so the loop sees
  // the peak and the return.
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    peak = std::max(peak, node.LocalScale().x);
  }
  EXPECT_EQ(DiggingLevelProgress::GetDiggingPowerLevel(), 2);
  // The second pulse grows from the scale it finds: pressed at 1.1, it would peak at 1.32. It
  // still shrinks to 1 and not to 1.1, or each quick press would add to the size.
  EXPECT_FLOAT_EQ(peak, pressedAt * 1.2f);
  EXPECT_EQ(node.LocalScale(), Vector3::One()) << "quick presses never leave the button larger";
}

TEST_F(UpgradeButtonsTest, TheLargestLevelIsShownWithoutWrapping) {
  // Written before Start so that the level loads it. The unnamed stream closes at the end of this
  // statement, so the record is complete on disk by then.
  std::ofstream(folder / "DiggingLevelSave.json")
      << R"({"Level":0,"Power":1,"PowerLevel":2147483647,"PowerLevelCost":150})";
  Start(0);
  StatUpgradeButton* upgrade = AddUpgrade(Stat::Power, {0, 0});
  Frames(1);
  // Proves the record was loaded; without that the label check would say nothing about large
  // levels.
  ASSERT_EQ(DiggingLevelProgress::GetDiggingPowerLevel(), INT_MAX);
  // The label adds one to the stored level, and 2147483647 + 1 does not fit a 32-bit int, so the
  // sum needs a wider type.
  EXPECT_EQ(upgrade->statLevelNumber->text, "2147483648");
}

// Reuses the wallet, panel and upgrade buttons of the base fixture, so the older element can be
// tested beside a power button.
class PowerElementTest : public UpgradeButtonsTest {
 protected:
  Delvon::Digging::DiggingPowerLevelUpUI* AddElement() {
    Delvon::Digging::DiggingPowerLevelUpUI* element = nullptr;
    Build([&] {
      Engine::Button* button = AddButton("Power", *panel, {0, -100});
      element = button->GetNode().AddComponent<Delvon::Digging::DiggingPowerLevelUpUI>();
      element->attachedButton = button;
      element->levelNumber = AddLabel("Level", button->GetNode(), {0, 10}, {80, 20});
      element->costText = AddLabel("Cost", button->GetNode(), {0, -10}, {80, 20});
    });
    return element;
  }
};

TEST_F(PowerElementTest, APressBuysOneUpgradeAndEveryPowerButtonShowsIt) {
  Start(450);
  auto* element = AddElement();
  StatUpgradeButton* powerButton = AddUpgrade(Stat::Power, {0, 100});
  Frames(1);
  EXPECT_EQ(element->levelNumber->text, "1");
  EXPECT_EQ(element->costText->text, "$150");
  EXPECT_TRUE(element->attachedButton->interactable);

  Tap(*element->attachedButton);
  EXPECT_EQ(DiggingLevelProgress::GetDiggingPowerLevel(), 1);
  EXPECT_EQ(PlayerTreasure::GetCoinCount(), 300);
  EXPECT_EQ(element->levelNumber->text, "2");
  EXPECT_EQ(element->costText->text, "$300");
  EXPECT_TRUE(element->attachedButton->interactable);
  // The wallet change refreshed the power button before the upgrade; the element's purchase
  // refreshes it again, so the two show the same level and price.
  EXPECT_EQ(powerButton->statLevelNumber->text, "2");
  EXPECT_EQ(powerButton->statUpgradeCost->text, "$300");

  // The second upgrade costs 300 and empties the wallet, so both controls must lock at the next
  // price of 450.
  Tap(*element->attachedButton);
  EXPECT_EQ(PlayerTreasure::GetCoinCount(), 0);
  EXPECT_EQ(element->costText->text, "$450");
  EXPECT_FALSE(element->attachedButton->interactable);
  EXPECT_EQ(powerButton->statUpgradeCost->text, "$450");
  EXPECT_FALSE(powerButton->attachedButton->interactable);
}

TEST_F(PowerElementTest, AWalletThatNoLongerCoversThePriceBuysNothingAndRefreshes) {
  Start(150);
  auto* element = AddElement();
  // The element has to start while the wallet still holds 150, so that it shows as buyable before
  // the coins go.
  Frames(1);
  ASSERT_TRUE(PlayerTreasure::SubstractCoins(50));
  // The element does not follow the wallet: it still looks buyable.
  ASSERT_TRUE(element->attachedButton->interactable);

  // The press gets through because the button is still unlocked, so the price is checked again at
  // the press: 100 coins against 150 buys nothing, and the refresh then locks the button.
  Tap(*element->attachedButton);
  EXPECT_EQ(DiggingLevelProgress::GetDiggingPowerLevel(), 0);
  EXPECT_FLOAT_EQ(DiggingLevelProgress::CurrentDiggingPower(), 1.0f);
  EXPECT_EQ(PlayerTreasure::GetCoinCount(), 100);
  EXPECT_EQ(element->levelNumber->text, "1");
  EXPECT_EQ(element->costText->text, "$150");
  EXPECT_FALSE(element->attachedButton->interactable);
}

}  // namespace
