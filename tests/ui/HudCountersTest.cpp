// The HUD counters on a running level: the energy bar's percentage and warning and the island
// caption.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "HudFixture.h"
#include "engine/math/Format.h"
#include "game/state/DiggingLevelProgress.h"
#include "game/state/EnergyLevel.h"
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
