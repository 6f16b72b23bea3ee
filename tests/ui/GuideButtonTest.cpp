// The guide button: a press starts the guide trails and locks the button for a cooldown of game
// time, counted down in whole seconds on its label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "ScreensFixture.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/visual/ParticleSystem.h"
#include "game/hints/TreasureGuideManager.h"
#include "game/hints/TreasureGuider.h"
#include "ui/screens/TreasureGuiderUI.h"

namespace {

using Engine::Node;
using Labels = std::vector<std::string>;

class GuideButtonTest : public UiTesting::ScreensTest {
 protected:
  // Three spots, 0.25 s frames, the guide manager and the button ("Guide me" in the scene,
  // "Hint" written back); the first frame has run.
  void Start(float cooldown) {
    Delvon::Testing::LevelSetup level;
    level.maxSpots = 3;
    StartScreens(level);
    Build([&] {
      manager = Node::Create("Guides")->AddComponent<TreasureGuideManager>();
      manager->proto = {"Guider", [](Node& root) {
                          auto* guider = root.AddComponent<TreasureGuider>();
                          guider->attachedParticleSystem = root.AddComponent<Engine::ParticleSystem>();
                          return guider;
                        }};
      manager->digging = digging;
      manager->playerTransform = player;

      Engine::Canvas* hud = AddCanvas("HUD");
      Engine::Button* button = AddButton("Guide", hud->GetNode(), {0, 0});
      guide = button->GetNode().AddComponent<TreasureGuiderUI>();
      guide->attachedButton = button;
      guide->attachedText = AddLabel("Label", button->GetNode(), {0, 0}, {100, 50});
      guide->attachedText->text = "Guide me";
      guide->treasureGuider = manager;
      guide->cooldown = cooldown;
      guide->buttonText = "Hint";
    });
    Frames(1);
  }

  std::string Label() const { return guide->attachedText->text; }
  bool Unlocked() const { return guide->attachedButton->interactable; }
  int Guiding() const {
    int count = 0;
    for (const auto& guider : manager->Guiders()) count += guider.Get().IsGuiding() ? 1 : 0;
    return count;
  }

  // The label after the press frame and after each frame until the button unlocks.
  Labels PressAndWatch() {
    Tap(*guide->attachedButton);
    Labels labels{Label()};
    for (int i = 0; i < 40 && !Unlocked(); ++i) {
      Frames(1);
      labels.push_back(Label());
    }
    return labels;
  }

  TreasureGuideManager* manager = nullptr;
  TreasureGuiderUI* guide = nullptr;
};

TEST_F(GuideButtonTest, APressGuidesAndCountsTheCooldownDownInWholeSeconds) {
  Start(2.0f);
  ASSERT_EQ(Guiding(), 0);
  // Seconds left, to the nearest with halves away from zero: 2, 1.75, 1.5, 1.25, 1, 0.75, 0.5,
  // 0.25, then none.
  EXPECT_EQ(PressAndWatch(), (Labels{"2s", "2s", "2s", "1s", "1s", "1s", "1s", "0s", "Hint"}));
  EXPECT_EQ(Guiding(), 3) << "the press sent a trail to every spot";
  EXPECT_TRUE(Unlocked());

  // 2.4, 2.15, 1.9, 1.65, 1.4, 1.15, 0.9, 0.65, 0.4, 0.15 left, then none.
  guide->cooldown = 2.4f;
  EXPECT_EQ(PressAndWatch(), (Labels{"2s", "2s", "2s", "2s", "1s", "1s", "1s", "1s", "0s", "0s", "Hint"}));

  guide->cooldown = 30;
  Tap(*guide->attachedButton);
  EXPECT_EQ(Label(), "30s") << "the full cooldown in the press frame";
  EXPECT_FALSE(Unlocked());
}

TEST_F(GuideButtonTest, CountingDownAllocatesNothing) {
  Start(30.0f);
  Tap(*guide->attachedButton);
  Frames(40);  // past the guide trails' 8 s
  const long long before = DelvonTesting::Allocations();
  Frames(20);  // the label changes every fourth frame
  EXPECT_EQ(Label(), "15s");
  EXPECT_EQ(DelvonTesting::Allocations() - before, 0);
}

TEST_F(GuideButtonTest, NoCooldownRestoresTheLabelAndUnlocksInThePressFrame) {
  for (float cooldown : {0.0f, -1.0f}) {
    Start(cooldown);
    Tap(*guide->attachedButton);
    EXPECT_EQ(Label(), "Hint") << cooldown;
    EXPECT_TRUE(Unlocked()) << cooldown;
    EXPECT_FALSE(guide->IsCoolingDown()) << cooldown;
    EXPECT_EQ(Guiding(), 3) << cooldown;
  }
}

TEST_F(GuideButtonTest, TheLockStandsStillWhileTheGameIsPaused) {
  Start(2.0f);
  Tap(*guide->attachedButton);
  Frames(3);
  ASSERT_EQ(Label(), "1s");
  Engine::Time::SetTimeScale(0);
  Frames(40);
  EXPECT_EQ(Label(), "1s");
  EXPECT_FALSE(Unlocked());
  Engine::Time::SetTimeScale(1);
  Frames(4);
  EXPECT_FALSE(Unlocked()) << "0.25 s still to go";
  Frames(1);
  EXPECT_EQ(Label(), "Hint");
  EXPECT_TRUE(Unlocked());
}

TEST_F(GuideButtonTest, ACooldownInterruptedByDisablingGoesOnFromThePress) {
  Start(2.0f);
  Tap(*guide->attachedButton);
  guide->SetEnabled(false);
  Frames(4);  // 1 s since the press
  EXPECT_FALSE(Unlocked());
  guide->SetEnabled(true);
  EXPECT_EQ(Label(), "1s");
  Frames(3);
  EXPECT_FALSE(Unlocked());
  Frames(1);
  EXPECT_EQ(Label(), "Hint");
  EXPECT_TRUE(Unlocked());
}

}  // namespace
