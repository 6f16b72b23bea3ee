// The HUD counters on a running level: the energy bar's percentage and warning, the countdown's
// text and last-seconds punches and the island caption.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

#include "HudFixture.h"
#include "engine/math/Format.h"
#include "game/state/DiggingLevelProgress.h"
#include "game/state/EnergyLevel.h"
#include "ui/hud/CountDownTimerUI.h"
#include "ui/hud/EnergyDisplayUI.h"
#include "ui/hud/IslandLevelDisplay.h"

namespace {

using Delvon::Testing::LevelSetup;
using Engine::Vector3;

// ---- Energy display ---------------------------------------------------------------------

class EnergyDisplayTest : public HudTesting::HudTest {
 protected:
  void StartDisplay() {
    StartHudLevel({});
    bar = MakeImage("Energy Bar");
    percentage = MakeLabel("Energy Percentage", "scene text");
    warning = MakeLabel("Low Energy", "Low energy!");
    display = AddToHud<EnergyDisplayUI>("Energy Display");
    display->fillBar = bar;
    display->percentageField = percentage;
    display->warningTreshold = 0.2f;
    display->lowEnergyWarning = warning;
  }
  // The maximum is 200 without upgrades.
  static void SetEnergy(float energy) { EnergyLevel::ConsumeEnergy(energy - EnergyLevel::CurrentEnergy()); }

  Engine::Image* bar = nullptr;
  Engine::TextLabel* percentage = nullptr;
  Engine::TextLabel* warning = nullptr;
  EnergyDisplayUI* display = nullptr;
};

TEST_F(EnergyDisplayTest, ShowsTheShareAsAWholePercentageWithTheWarningAtOrBelowTheThresholdButAboveZero) {
  struct Case {
    float energy;
    const char* text;
    bool warning;
  };
  const Case cases[] = {
      {0, "scene text", false},  // the first frame's 0 is the initial value: not written
      {25, "12%", true},         // 12.5 -> 12 (halves to even)
      {75, "38%", false},        // 37.5 -> 38
      {40, "20%", true},         // exactly at the threshold
      {2, "1%", true},
      {0, "0%", false},
      {200, "100%", false},
      {300, "150%", false},      // energy may exceed the maximum
  };
  StartDisplay();
  ASSERT_EQ(EnergyLevel::MaxEnergy(), 200.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.energy);
    SetEnergy(c.energy);
    Frames(1);
    EXPECT_EQ(percentage->text, c.text);
    EXPECT_EQ(warning->IsEnabled(), c.warning);
    EXPECT_FLOAT_EQ(bar->FillAmount(), std::min(c.energy / 200.0f, 1.0f));
  }
}

TEST_F(EnergyDisplayTest, ThePercentageIsRewrittenOnlyWhenTheWholePercentChanges) {
  StartDisplay();
  SetEnergy(100);
  Frames(1);
  ASSERT_EQ(percentage->text, "50%");
  percentage->text = "edited";
  SetEnergy(100.8f);  // 50.4%: still 50
  Frames(3);
  EXPECT_EQ(percentage->text, "edited");
  EXPECT_FLOAT_EQ(bar->FillAmount(), 0.504f);
  SetEnergy(102);
  Frames(1);
  EXPECT_EQ(percentage->text, "51%");
}

// ---- Countdown --------------------------------------------------------------------------

TEST(CountDownTimerUIFormat, MinutesAndSecondsWithoutPadding) {
  const std::pair<int, const char*> cases[] = {{0, "0s"},       {7, "7s"},       {59, "59s"},
                                               {60, "1m 0s"},   {125, "2m 5s"},  {600, "10m 0s"},
                                               {3661, "61m 1s"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(CountDownTimerUI::MinutesAndSeconds(seconds), text) << seconds;
}

class CountdownTest : public HudTesting::HudTest {
 protected:
  static constexpr Engine::Color Default{0, 0, 1};
  static constexpr Engine::Color Warning{1, 0, 0};

  void StartCountdown(float duration) {
    LevelSetup s;
    s.timer = true;
    s.duration = duration;
    StartHudLevel(s);
    display = MakeLabel("Time", "scene text");
    background = MakeImage("Time Background");
    background->GetNode().SetLocalScale({2, 2, 2});
    ui = AddToHud<CountDownTimerUI>("Countdown");
    ui->countDownTimer = timer;
    ui->display = display;
    ui->backGround = &background->GetNode();
    ui->backgroundImage = background;
    ui->defaultColor = Default;
    ui->warningColor = Warning;
  }

  // The remaining time of every frame in which the background turned to the warning colour
  // (it is put back before each frame so every punch shows), over `frames` frames.
  std::vector<float> PunchesOver(int frames) {
    std::vector<float> at;
    for (int i = 0; i < frames; ++i) {
      background->color = Default;
      Frames(1);
      if (background->color == Warning) at.push_back(timer->GetRemainingTime());
    }
    return at;
  }

  Engine::TextLabel* display = nullptr;
  Engine::Image* background = nullptr;
  CountDownTimerUI* ui = nullptr;
};

TEST_F(CountdownTest, ShowsTheRemainingTimeTruncatedWhileTheRoundedNumberRoundsHalvesAwayFromZero) {
  struct Case {
    float remaining;
    const char* text;
    const char* rounded;
  };
  const Case cases[] = {{125.9f, "2m 5s", "126"}, {60.0f, "1m 0s", "60"}, {59.99f, "59s", "60"},
                        {0.4f, "0s", "0"},        {2.5f, "2s", "3"},      {0.5f, "0s", "1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remaining);
    StartCountdown(c.remaining);
    Frames(1);
    ASSERT_EQ(timer->GetRemainingTime(), c.remaining);
    EXPECT_EQ(display->text, c.text);
    EXPECT_EQ(ui->PreviousNumber(), c.rounded);
    EXPECT_EQ(ui->PreviousNumber(), Engine::ToText(c.remaining, "0"));
    EXPECT_EQ(background->color, Default);
  }
}

TEST_F(CountdownTest, TheDisplayIsWrittenOncePerWholeSecond) {
  StartCountdown(70);
  Frames(1);
  EXPECT_EQ(display->text, "1m 10s");
  display->text = "edited";
  Frames(1);  // 69.75 s left
  EXPECT_EQ(display->text, "1m 9s");
  display->text = "edited";
  Frames(2);  // 69.25 s left: still 69
  EXPECT_EQ(display->text, "edited");
  Frames(2);  // 68.75 s left
  EXPECT_EQ(display->text, "1m 8s");
}

TEST_F(CountdownTest, TenPunchesFromTheChangeTenToNineDownToTheChangeToZero) {
  StartCountdown(12);
  // Frames of 0.25 s: the rounded number steps down a quarter second past each half (8.5 still
  // rounds to 9), and the change 11 -> 10 at 10.25 s is not yet below ten.
  const std::vector<float> expected{9.25f, 8.25f, 7.25f, 6.25f, 5.25f, 4.25f, 3.25f, 2.25f, 1.25f, 0.25f};
  EXPECT_EQ(PunchesOver(60), expected);
  EXPECT_FALSE(timer->IsEnabled());
  EXPECT_EQ(display->text, "0s");
}

TEST_F(CountdownTest, PunchesLongerThanASecondStillSettleAtTheRestingScaleAndTheWarningColourStays) {
  StartCountdown(12);
  ui->punchDuration = 1.5f;
  ui->scaleChange = 0.5f;
  bool punched = false;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    punched = punched || background->GetNode().LocalScale() != Vector3(2, 2, 2);
  }
  ASSERT_FALSE(timer->IsEnabled());
  EXPECT_TRUE(punched);
  EXPECT_EQ(background->GetNode().LocalScale(), Vector3(2, 2, 2));
  EXPECT_EQ(background->color, Warning);
}

// ---- Island caption ---------------------------------------------------------------------

class IslandCaptionTest : public HudTesting::HudTest {};

TEST_F(IslandCaptionTest, ThePrefixAndTheIslandNumberOneAboveTheIslandsCompleted) {
  struct Case {
    int level;
    const char* prefix;  // null: the default
    const char* text;
  };
  const Case cases[] = {{0, nullptr, "Island 1"},
                        {4, nullptr, "Island 5"},
                        {0, "Isla", "Isla 1"},
                        {INT_MAX, nullptr, "Island 2147483648"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    StartHudLevel({}, "DiggingLevelSave",
                  Engine::Format(R"({{"Level": {0}, "Power": 1, "PowerLevel": 0, "PowerLevelCost": 150}})", c.level));
    ASSERT_EQ(Delvon::Digging::DiggingLevelProgress::CurrentDiggingLevel(), c.level);
    Engine::TextLabel* caption = MakeLabel("Island", "scene text");
    auto* ui = AddToHud<IslandLevelDisplay>("Island Caption");
    ui->textField = caption;
    if (c.prefix) ui->prefix = c.prefix;
    Frames(1);
    EXPECT_EQ(caption->text, c.text);
    Delvon::Digging::DiggingLevelProgress::NextDiggingLevel();
    Frames(1);
    EXPECT_EQ(caption->text, c.text);  // written once
  }
}

}  // namespace
