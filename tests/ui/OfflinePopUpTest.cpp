// The offline pop-up: shown only after more than its cooldown of hours since the last claim,
// its button locked until the pop-in ends, game time held while it waits for the press, and a
// claim that pops it out (again on a second press).
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "ScreensFixture.h"
#include "engine/core/Time.h"
#include "engine/io/WallClock.h"
#include "game/state/OfflineReward.h"
#include "game/state/PlayerTreasure.h"
#include "services/GameTimeHold.h"
#include "ui/screens/OfflinePopUpUI.h"

namespace {

using Delvon::GameData::PlayerTreasure;
using Delvon::Services::GameTimeHold;

class OfflinePopUpTest : public UiTesting::ScreensTest {
 protected:
  // The app starts at `start` (the first start is the first claim time); the pop-up is built
  // `hoursAway` later, with a 2 h cooldown and a 1 s pop (four 0.25 s frames). Nothing has
  // started yet.
  void Start(double hoursAway) {
    clock = start;
    StartScreens({});
    AdvanceClockHours(hoursAway);
    Build([this] {
      Engine::Canvas* screen = AddCanvas("Screen");
      canvas = AddCanvas("Offline Pop-Up", &screen->GetNode());
      popUp = canvas->GetNode().AddComponent<OfflinePopUpUI>();
      popUp->attachedCanvas = canvas;
      popUp->attachedButton = AddButton("Claim", canvas->GetNode(), {0, 0});
      popUp->amountField = AddLabel("Amount", canvas->GetNode(), {0, 100});
      popUp->cooldown = 2;
      popUp->tweenDuration = 1;
    });
  }

  bool Open() const { return canvas->IsEnabled(); }
  float Scale() const { return canvas->GetNode().LocalScale().x; }
  bool Unlocked() const { return popUp->attachedButton->interactable; }

  const std::int64_t start = Engine::WallClock::FromDateTime(2026, 6, 1, 10);
  Engine::Canvas* canvas = nullptr;
  OfflinePopUpUI* popUp = nullptr;
};

TEST_F(OfflinePopUpTest, ShowsOnlyAfterMoreThanTheCooldownWithTheCoinsEarned) {
  struct Case {
    double hours;
    bool shown;
    const char* amount;  // 450 coins per 10 h
  };
  const Case cases[] = {{2.0, false, ""}, {2.01, true, "90"}, {30.0, true, "1350"}};
  for (const Case& c : cases) {
    Start(c.hours);  // a new app run each time, against the same first claim time
    EXPECT_FALSE(Unlocked()) << "locked from creation";
    Frames(1);
    EXPECT_EQ(Open(), c.shown) << c.hours;
    EXPECT_EQ(popUp->amountField->text, c.amount) << c.hours;
    EXPECT_FALSE(Unlocked()) << c.hours;
    if (c.shown) {
      EXPECT_EQ(Scale(), 0.0f);
    }
    Frames(8);
    EXPECT_EQ(Open(), c.shown) << c.hours;
    EXPECT_EQ(Unlocked(), c.shown) << c.hours;
    EXPECT_EQ(GameTimeHold::IsHeldBy(OfflinePopUpUI::HoldName), c.shown) << c.hours;
  }
}

TEST_F(OfflinePopUpTest, GameTimeStandsStillFromTheEndOfThePopInUntilThePress) {
  Start(2.5);
  Frames(1);
  // The pop-in itself runs on game time.
  for (int frame = 0; frame < 8 && !Unlocked(); ++frame) {
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f) << frame;
    Frames(1);
  }
  ASSERT_TRUE(Unlocked());
  EXPECT_EQ(Engine::Time::TimeScale(), 0.0f) << "held as the button unlocks";
  const float held = Engine::Time::GameTime();
  Frames(8);
  EXPECT_EQ(Engine::Time::GameTime(), held);

  // The press lets go before the pop-out, which then runs.
  Tap(*popUp->attachedButton);
  EXPECT_FALSE(GameTimeHold::IsHeld());
  Frames(1);
  EXPECT_GT(Engine::Time::GameTime(), held);
  Frames(3);
  EXPECT_FALSE(Open());
}

TEST_F(OfflinePopUpTest, APopUpRemovedWhileItWaitsLetsGoOfGameTime) {
  Start(2.5);
  Frames(8);
  ASSERT_TRUE(GameTimeHold::IsHeldBy(OfflinePopUpUI::HoldName));
  GameTimeHold::Hold("another screen");
  popUp->GetNode().Remove();
  Frames(1);
  EXPECT_FALSE(GameTimeHold::IsHeldBy(OfflinePopUpUI::HoldName));
  EXPECT_EQ(Engine::Time::TimeScale(), 0.0f) << "the other screen still holds it";
  GameTimeHold::Release("another screen");
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(OfflinePopUpTest, TheButtonClaimsOnlyOnceThePopInHasEnded) {
  Start(2.5);  // 112.5 coins, to the even 112
  const int before = PlayerTreasure::GetCoinCount();
  Frames(2);
  ASSERT_GT(Scale(), 0.0f);
  Tap(*popUp->attachedButton);  // released before the pop-in's last step
  EXPECT_EQ(PlayerTreasure::GetCoinCount(), before);
  EXPECT_LT(Scale(), 1.0f);
  EXPECT_FALSE(Unlocked());

  Frames(1);
  EXPECT_EQ(Scale(), 1.0f);
  EXPECT_TRUE(Unlocked());
  Tap(*popUp->attachedButton);
  EXPECT_EQ(PlayerTreasure::GetCoinCount(), before + 112);
  // The claim is on disk at once: the coins, and the claim time restarted.
  std::ifstream coins(folder / "CoinsSave.json"), offline(folder / "OfflineRewardSave.json");
  EXPECT_EQ(nlohmann::json::parse(coins, nullptr, false).value("CoinCount", -1), before + 112);
  EXPECT_EQ(nlohmann::json::parse(offline, nullptr, false).value("PreviousClaimTime", std::int64_t{-1}), clock);
  Frames(3);
  EXPECT_TRUE(Open()) << "popping out";
  EXPECT_GT(Scale(), 0.0f);
  EXPECT_LT(Scale(), 1.0f);
  Frames(1);
  EXPECT_FALSE(Open());
  EXPECT_EQ(Scale(), 0.0f);
}

TEST_F(OfflinePopUpTest, ASecondPressDuringThePopOutClaimsAgainAndStartsItOver) {
  Start(2.5);
  Frames(5);
  ASSERT_TRUE(Unlocked());
  const int before = PlayerTreasure::GetCoinCount();
  Tap(*popUp->attachedButton);
  ASSERT_EQ(PlayerTreasure::GetCoinCount(), before + 112);

  AdvanceClockHours(1);  // 45 coins earned since the first claim
  host->TouchDown(0, popUp->attachedButton->GetNode().GetComponent<Engine::RectTransform>()->ScreenRect().Center());
  Frames(1);
  ASSERT_LT(Scale(), 1.0f) << "popping out";
  host->TouchUp(0, popUp->attachedButton->GetNode().GetComponent<Engine::RectTransform>()->ScreenRect().Center());
  Frames(1);
  EXPECT_EQ(PlayerTreasure::GetCoinCount(), before + 112 + 45);
  EXPECT_EQ(Scale(), 1.0f) << "the pop-out starts over";

  Frames(2);  // the first pop-out would have ended here
  EXPECT_TRUE(Open());
  EXPECT_GT(Scale(), 0.0f);
  Frames(2);
  EXPECT_FALSE(Open());
  Frames(8);
  EXPECT_FALSE(Open()) << "it does not open again within the scene";
}

}  // namespace
