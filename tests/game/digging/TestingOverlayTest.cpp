// The test overlays' layout and actions, and the scene-loading button.
#include "engine/canvas/Button.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Format.h"
#include "game/digging/DiggingLevelFixture.h"
#include "game/digging/DiggingTestingOverlay.h"
#include "game/digging/LoadLevelButton.h"
#include "game/digging/TestingOverlay.h"

namespace {

using Delvon::Digging::DiggingTestingOverlay;
using Delvon::Digging::TestOverlayBase;
using Delvon::Digging::TestingOverlay;
using Engine::Vector2;

// These tests check the overlay arithmetic directly on static functions, then run the overlay and
// button components inside a level started by the shared fixture. The component tests follow one
// order: start the level, create nodes, act, then step a frame. Scene loads, node removal and the
// button's subscription show their effects only after that frame, so the expectations placed
// before and after it differ on purpose.
TEST(TestOverlayLayout, FontSizeScalesByWholeMultiplesOfTheReferenceWidth) {
  struct Case {
    int textSize;
    float screenWidth;
    float referenceWidth;
    int expected;
  };
  const Case cases[] = {
      {30, 1280, 1280, 30}, {30, 2560, 1280, 60}, {30, 2559, 1280, 30},
      {30, 1279, 1280, 0},  // narrower than the reference
      {30, 1280, 0, 30},    // no reference: unscaled
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Engine::Format("{0} {1}", c.screenWidth, c.referenceWidth));
    // The ratio of the widths is cut down to a whole number before it multiplies the text size:
    // 2559 / 1280 gives 1 and so 30, while 2560 / 1280 gives 2 and so 60.
    EXPECT_EQ(TestOverlayBase::ButtonFontSize(c.textSize, c.screenWidth, {c.referenceWidth, 720}), c.expected);
  }
}

TEST(TestOverlayLayout, ButtonRectangleIsInScreenFractions) {
  // Position and size both scale by the screen: x is 0.1 * 1000 = 100, y is 0.25 * 800 = 200,
  // width is 0.5 * 1000 = 500 and height is 0.125 * 800 = 100.
  const Engine::Rect rect = TestOverlayBase::ButtonRect({0.1f, 0.25f}, {0.5f, 0.125f}, 1000, 800);
  EXPECT_EQ(rect, Engine::Rect(100, 200, 500, 100));
}

class OverlayTest : public Delvon::Testing::DiggingLevelTest {};

TEST_F(OverlayTest, DefaultsAndTheCurrentScreen) {
  StartLevel({});  // a 1280 x 720 screen
  Engine::Node* node = Engine::Node::Create("Overlay");
  auto* overlay = node->AddComponent<TestingOverlay>();
  EXPECT_FALSE(overlay->hide);
  EXPECT_EQ(overlay->ButtonFontSize(), 30);
  EXPECT_EQ(overlay->ButtonRect(), Engine::Rect(30 * 1280, 30 * 720, 200 * 1280, 100 * 720));
  EXPECT_EQ(TestingOverlay::Label, "RESET");
}

TEST_F(OverlayTest, TheModeOverlayShowsTheTriggerModeAndRemembersTheFirstOneCreated) {
  StartLevel({});
  auto* first = Engine::Node::Create("Mode")->AddComponent<DiggingTestingOverlay>();
  auto* second = Engine::Node::Create("Mode 2")->AddComponent<DiggingTestingOverlay>();
  EXPECT_EQ(DiggingTestingOverlay::instance, first);
  EXPECT_EQ(DiggingTestingOverlay::Label(), "AUTO");
  // The label reads this static flag at each call, so the new text shows without a frame in
  // between.
  Delvon::Digging::DiggingSpotDetector::FingerLiftTrigger = true;
  EXPECT_EQ(DiggingTestingOverlay::Label(), "MANUAL");
  first->GetNode().Remove();
  Frames(1);
  // The instance becomes null when its node goes; it does not pass to the second overlay, which is
  // still there.
  EXPECT_EQ(DiggingTestingOverlay::instance, nullptr);
  (void)second;
}

TEST_F(OverlayTest, ReloadAndMainMenuLoadTheirScenesAtTheEndOfTheFrame) {
  StartLevel({});
  // Emptying the level first means that a count of 1 after the reload can only come from a new
  // placement.
  spots->RemovePosition(Spot(0));
  TestingOverlay::ReLoadScene();
  EXPECT_EQ(SpotCount(), 0);
  Frames(1);
  EXPECT_EQ(Engine::SceneManager::ActiveScene().Name(), "Level");
  EXPECT_EQ(SpotCount(), 1);  // a fresh placement
  TestingOverlay::GoToMainMenu();
  Frames(1);
  EXPECT_EQ(Engine::SceneManager::ActiveScene().Name(), "MainMenu");
}

TEST_F(OverlayTest, LoadLevelButtonLoadsItsSceneOnClickFromItsStart) {
  StartLevel({});
  Engine::Node* node = Engine::Node::Create("Play");
  auto* button = node->AddComponent<Engine::Button>();
  auto* loader = node->AddComponent<Delvon::Digging::LoadLevelButton>();
  loader->attachedButton = button;
  loader->sceneName = "MainMenu";
  EXPECT_FALSE(button->onClick.HasSubscribers());
  // The loader subscribes in its first frame, so its button and scene name are set before this
  // step.
  Frames(1);
  ASSERT_TRUE(button->onClick.HasSubscribers());
  button->onClick.Invoke();
  Frames(1);
  EXPECT_EQ(Engine::SceneManager::ActiveScene().Name(), "MainMenu");
}

}  // namespace
