// The built reward-pass window in a menu like the game's: it stays clear of the title and Play,
// and a player can claim through it and close it with taps.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/host/HeadlessHost.h"
#include "engine/io/WallClock.h"
#include "engine/math/Rect.h"
#include "services/rewardpass/DailyRewardUIElement.h"
#include "services/rewardpass/DailyRewardUIWindow.h"
#include "services/rewardpass/RewardPassWindowBuild.h"

namespace {

using DailyRewards::DailyRewardPass;
using DailyRewards::UI::DailyRewardUIWindow;
using Engine::Node;

// Needs a component whose node has a RectTransform; the lookup is not checked for null.
Engine::Rect ScreenRectOf(const Engine::Component& component) {
  return component.GetNode().GetComponent<Engine::RectTransform>()->ScreenRect();
}

struct ScreenSize {
  int width;
  int height;
};

// Runs each test once per screen size. The scene callback fills the pointers below, and the tests
// then act on the window only through its screen rectangles and touches.
class RewardPassWindowBuildTest : public ::testing::TestWithParam<ScreenSize> {
 protected:
  void SetUp() override {
    pass.dailyRewards = std::vector<DailyRewards::DailyReward>(7);
    // Registered before the host starts, because starting scene 0 is what runs BuildMenu and sets
    // title, play and window.
    Engine::SceneManager::Register(0, "MainMenu", [this](Engine::Scene&) { BuildMenu(); });
    host.emplace(Engine::HeadlessHostOptions{.screenWidth = GetParam().width, .screenHeight = GetParam().height});
    ASSERT_TRUE(host->Start(0));
    // The first frame lets the window start and make its elements before a test looks at them.
    host->Frame();
  }

  // The app is torn down while pass and the counters its scene refers to still exist, instead of
  // relying on the order of the members.
  void TearDown() override { host.reset(); }

  // The menu's own pieces where the game's menu has them: a title and Play in the middle.
  void BuildMenu() {
    Node::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    Node* canvasNode = Node::Create("Menu Canvas");
    canvasNode->AddComponent<Engine::RectTransform>();
    auto* canvas = canvasNode->AddComponent<Engine::Canvas>();
    canvas->referenceResolution = {1280, 720};
    canvas->matchWidthOrHeight = 0.5f;
    title = MakeRect("Title", *canvasNode, {0, 150}, {900, 160});
    Node* playNode = Node::Create("Play Button", canvasNode);
    auto* rect = playNode->AddComponent<Engine::RectTransform>();
    rect->anchoredPosition = {0, -60};
    rect->sizeDelta = {360, 110};
    playNode->AddComponent<Engine::Image>();
    play = playNode->AddComponent<Engine::Button>();
    playClicks = play->onClick.Subscribe([this] { ++playPresses; });
    // The higher sorting order puts the window above the menu canvas, so Play stays pressable only
    // if the window does not cover it.
    window = DailyRewards::UI::BuildRewardPassWindow(*canvasNode, pass, {.sortingOrder = 1});
  }

  static Engine::RectTransform* MakeRect(const std::string& name, Node& parent, Engine::Vector2 position,
                                         Engine::Vector2 size) {
    auto* rect = Node::Create(name, &parent)->AddComponent<Engine::RectTransform>();
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
  }

  // Press and release fall in separate frames, so the event system sees a finger go down and then
  // lift at the same point, as in a real tap. Whatever lies on top at the target's centre takes
  // it.
  void Tap(const Engine::Component& target) {
    const Engine::Vector2 point = ScreenRectOf(target).Center();
    host->TouchDown(0, point);
    host->Frame();
    host->TouchUp(0, point);
    host->Frame();
  }

  DailyRewardPass pass;
  std::optional<Engine::HeadlessHost> host;
  // The scene owns the objects behind these pointers; they are valid only while the host runs.
  Engine::RectTransform* title = nullptr;
  Engine::Button* play = nullptr;
  // Kept as a member so that the subscription lasts beyond BuildMenu and goes on counting presses.
  Engine::Subscription playClicks;
  int playPresses = 0;
  DailyRewardUIWindow* window = nullptr;
};

TEST_P(RewardPassWindowBuildTest, OpensBelowTheMenuWithItsDaysInARowInsideIt) {
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->attachedCanvas->IsEnabled());
  const Engine::Rect strip = ScreenRectOf(*window);
  const Engine::Rect screen{0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
  // The corner test covers the left and lower edges and the sum the right one. The upper edge
  // follows from the check against half the height below, as y grows upwards.
  EXPECT_TRUE(screen.Contains({strip.x, strip.y}) && strip.x + strip.width <= screen.width) << "on screen";
  EXPECT_FALSE(strip.Overlaps(ScreenRectOf(*play)));
  EXPECT_FALSE(strip.Overlaps(title->ScreenRect()));
  EXPECT_LT(strip.y + strip.height, screen.height * 0.5f) << "the middle of the menu stays free";

  ASSERT_EQ(window->dailyRewardUIElements.size(), 7u);
  const Engine::Rect claim = ScreenRectOf(*window->claimButton);
  const Engine::Rect close = ScreenRectOf(*window->closeButton);
  EXPECT_FALSE(claim.Overlaps(close));
  for (size_t day = 0; day < 7; ++day) {
    const Engine::Rect element = ScreenRectOf(*window->dailyRewardUIElements[day]);
    EXPECT_TRUE(strip.Contains(element.Center())) << day;
    EXPECT_FALSE(element.Overlaps(claim)) << day;
    // In a row it is enough to compare each day with the one before it; the first has none.
    if (day > 0) {
      EXPECT_FALSE(element.Overlaps(ScreenRectOf(*window->dailyRewardUIElements[day - 1]))) << day;
    }
  }
}

// Goes through real touches rather than calling the handlers, so it also fails if something
// invisible covers a button. Play is tapped both before and after closing, since an open or a
// leftover window could swallow the touch.
TEST_P(RewardPassWindowBuildTest, PlayStaysPressableAndTheWindowClaimsAndCloses) {
  Tap(*play);
  EXPECT_EQ(playPresses, 1) << "the open window does not take Play's touches";
  Tap(*window->claimButton);
  EXPECT_EQ(window->progress.CurrentDay, 1);
  Tap(*window->closeButton);
  EXPECT_FALSE(window->attachedCanvas->IsEnabled());
  Tap(*play);
  EXPECT_EQ(playPresses, 2);
}

// The reference size of the canvas, the same turned upright, and a wider screen: 2400 by 1080 is
// about 2.2 to 1 against 1.8 to 1. Overlaps that scaling causes tend to show at such extremes.
INSTANTIATE_TEST_SUITE_P(RewardPass, RewardPassWindowBuildTest,
                         ::testing::Values(ScreenSize{1280, 720}, ScreenSize{720, 1280}, ScreenSize{2400, 1080}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                           // Gives names such as 720x1280, which hold only letters and digits as
                           // GoogleTest requires.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
