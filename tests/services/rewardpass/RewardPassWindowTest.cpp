// The reward-pass window in a running app: one element per day copied under the window, claims
// through its button, a close button, and a progress that lasts only as long as the window.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <optional>
#include <string>

#include "TempFolder.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/host/HeadlessHost.h"
#include "engine/io/DataFolder.h"
#include "engine/io/WallClock.h"
#include "services/rewardpass/DailyRewardUIElement.h"
#include "services/rewardpass/DailyRewardUIWindow.h"

namespace {

using DailyRewards::DailyRewardPass;
using DailyRewards::RewardType;
using DailyRewards::UI::DailyRewardUIElement;
using DailyRewards::UI::DailyRewardUIWindow;
using Engine::Node;
using Engine::WallClock;

Engine::RectTransform* AddRect(Node& node, Engine::Vector2 position, Engine::Vector2 size) {
  auto* rect = node.AddComponent<Engine::RectTransform>();
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  return rect;
}

// Both buttons are 100 by 50 and sit 250 apart across and 200 apart in height, so their rectangles
// cannot overlap and a tap at the centre of one never lands on the other.
Engine::Button* AddButton(const std::string& name, Node& parent, Engine::Vector2 position) {
  Node* node = Node::Create(name, &parent);
  AddRect(*node, position, {100, 50});
  node->AddComponent<Engine::Image>();
  return node->AddComponent<Engine::Button>();
}

// A day of the window: a picture with an overlay over it.
Engine::Template<DailyRewardUIElement> ElementTemplate() {
  // Each run of the builder makes its own nodes and points the element's two images at them, so no
  // two copies share a picture or an overlay.
  return {"Day", [](Node& root) {
            // The starting place of the row: the window's spacing of 100 is added once per day,
            // and 80-wide elements leave a gap of 20.
            AddRect(root, {-200, 60}, {80, 80});
            auto* element = root.AddComponent<DailyRewardUIElement>();
            Node* picture = Node::Create("Picture", &root);
            AddRect(*picture, {}, {80, 80});
            element->rewardImage = picture->AddComponent<Engine::Image>();
            Node* overlay = Node::Create("Overlay", &root);
            AddRect(*overlay, {}, {80, 80});
            element->disabledImage = overlay->AddComponent<Engine::Image>();
            return element;
          }};
}

class RewardPassWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = DelvonTesting::MakeTempFolder("delvon-rewardpass");
    ASSERT_FALSE(folder.empty());
    // The source reads the member at every call, so a test moves time by changing `clock`, and
    // time stands still otherwise.
    WallClock::SetSource([this] { return clock; });
    // An hour of the day, not a span: a claim at 10:00 is expected to give a next refresh at
    // 12:00, not at 22:00.
    pass.refreshTime = 12;
    // Days count from 0 and hold the addresses of this fixture's reward types, so those must
    // outlive any use of the pass.
    pass.dailyRewards = {{&coins, 10}, {&gems, 2}, {&coins, 30}};
    Engine::SceneManager::Register(0, "MainMenu", [this](Engine::Scene&) { BuildMenu(); });
  }

  void TearDown() override {
    // The app goes first, while its clock source and data folder still exist. The source captures
    // this fixture, so it must be dropped before the fixture is destroyed.
    host.reset();
    WallClock::ResetSource();
    Engine::DataFolder::Reset();
    DelvonTesting::RemoveFolder(folder);
  }

  // A new app run showing the menu; its window is made when the scene is built.
  void StartApp() {
    // Ends the previous run, if there was one. The `window` and `canvas` pointers of that run are
    // invalid from here until the scene is built again.
    host.reset();
    host.emplace(Engine::HeadlessHostOptions{.dataFolder = folder});
    ASSERT_TRUE(host->Start(0));
    host->Frame();  // the window starts
  }

  // Runs once per app start and repoints `canvas` and `window` at the new scene, so a test reads
  // them only after StartApp.
  void BuildMenu() {
    Node::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    Node* screen = Node::Create("Screen");
    screen->AddComponent<Engine::RectTransform>();
    screen->AddComponent<Engine::Canvas>();
    Node* windowNode = Node::Create("Pass Window", screen);
    AddRect(*windowNode, {}, {600, 300});
    canvas = windowNode->AddComponent<Engine::Canvas>();
    canvas->SetEnabled(false);  // the window switches it on when it is made
    canvas->sortingOrder = 1;
    window = windowNode->AddComponent<DailyRewardUIWindow>();
    // Read while the scene is built, so a test that wants no pass must clear `withPass` before it
    // calls StartApp.
    window->dailyRewardPass = withPass ? &pass : nullptr;
    window->rewardElementProto = ElementTemplate();
    window->claimButton = AddButton("Claim", *windowNode, {0, -100});
    window->closeButton = AddButton("Close", *windowNode, {250, 100});
    window->attachedCanvas = canvas;
    window->elementSpacing = {100, 0};
  }

  // Presses and releases at the target's centre, with a frame after each so that the app handles
  // them as separate steps. The point comes from the rectangle alone, so a hidden button can be
  // aimed at too.
  void Tap(const Engine::Component& target) {
    const Engine::Vector2 point = target.GetNode().GetComponent<Engine::RectTransform>()->ScreenRect().Center();
    host->TouchDown(0, point);
    host->Frame();
    host->TouchUp(0, point);
    host->Frame();
  }

  std::filesystem::path folder;
  // Two hours before the refresh hour set in SetUp.
  std::int64_t clock = WallClock::FromDateTime(2026, 6, 1, 10);
  // Optional so that one test can end the app and start another over the same folder.
  std::optional<Engine::HeadlessHost> host;
  RewardType coins{"coins", "Coins", "coin-pile"};
  RewardType gems{"gems", "Gems", "gem"};
  DailyRewardPass pass;
  bool withPass = true;
  // Not owned: both belong to the scene of the current host.
  Engine::Canvas* canvas = nullptr;
  DailyRewardUIWindow* window = nullptr;
};

TEST_F(RewardPassWindowTest, MakesOneElementPerDayUnderItsNodeInARowAndOpens) {
  StartApp();
  ASSERT_EQ(window->dailyRewardUIElements.size(), 3u);
  for (size_t day = 0; day < 3; ++day) {
    DailyRewardUIElement* element = window->dailyRewardUIElements[day];
    EXPECT_EQ(element->GetNode().Parent(), &window->GetNode());
    const auto* rect = element->GetNode().GetComponent<Engine::RectTransform>();
    // Days 0, 1 and 2 stand at x = -200, -100 and 0.
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, -200.0f + 100.0f * static_cast<float>(day));
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 60.0f);
    // The window leaves the copies as the template made them.
    EXPECT_TRUE(element->disabledImage->IsEnabled());
    EXPECT_EQ(element->rewardImage->sprite, "");
  }
  // BuildMenu left the canvas off, so finding it on shows that the window opened itself.
  EXPECT_TRUE(canvas->IsEnabled());
  EXPECT_EQ(window->progress.CurrentDay, 0);
}

TEST_F(RewardPassWindowTest, TheClaimButtonClaimsThroughThePassUntilTheListEnds) {
  StartApp();
  Tap(*window->claimButton);
  EXPECT_EQ(window->progress.CurrentDay, 1);
  EXPECT_EQ(window->progress.PreviousClaimTime, clock);
  EXPECT_EQ(WallClock::ToIso(window->progress.NextRefreshTime), "2026-06-01T12:00:00");

  // The clock still stands at 10:00, before the refresh at 12:00, yet these two presses also
  // claim: the window does not wait for the refresh time.
  Tap(*window->claimButton);
  Tap(*window->claimButton);
  // A day later, a fourth claim would leave a new time stamp, so the old one below proves that the
  // last press did nothing.
  clock += WallClock::TicksPerDay;
  Tap(*window->claimButton);
  EXPECT_EQ(window->progress.CurrentDay, 3);
  EXPECT_EQ(window->progress.PreviousClaimTime, clock - WallClock::TicksPerDay) << "the fourth press claims nothing";
}

TEST_F(RewardPassWindowTest, TheCloseButtonSwitchesTheWindowOff) {
  StartApp();
  Tap(*window->closeButton);
  EXPECT_FALSE(canvas->IsEnabled());
  const int day = window->progress.CurrentDay;
  Tap(*window->claimButton);  // hidden with its canvas: no longer hit
  EXPECT_EQ(window->progress.CurrentDay, day);
}

TEST_F(RewardPassWindowTest, ProgressLastsOnlyAsLongAsTheWindow) {
  StartApp();
  Tap(*window->claimButton);
  Tap(*window->claimButton);
  ASSERT_EQ(window->progress.CurrentDay, 2);
  // Losing focus gives anything that saves at that moment the chance to do so before the folder is
  // checked.
  host->SetFocus(false);
  StartApp();  // a restart builds a new window, which starts from an empty record
  EXPECT_EQ(window->progress.CurrentDay, 0);
  EXPECT_EQ(window->progress.PreviousClaimTime, 0);
  EXPECT_EQ(window->progress.NextRefreshTime, 0);
  // The window saves nothing. Run in one process after cases that start the whole game, the
  // game's own managers (their start-up hooks stay registered) save their records here too.
  const std::set<std::string> gameRecords = {"CoinsSave.json", "DiggingLevelSave.json", "EnergyLevelSave.json",
                                             "OfflineRewardSave.json", "IslandSeedSave.json"};
  // An empty folder passes as well; a file under any name outside the list fails.
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    EXPECT_TRUE(gameRecords.count(entry.path().filename().string())) << entry.path() << ": the window saves nothing";
}

TEST_F(RewardPassWindowTest, WithoutAPassItOpensEmptyAndItsButtonsDoNothing) {
  withPass = false;
  StartApp();
  EXPECT_TRUE(window->dailyRewardUIElements.empty());
  EXPECT_TRUE(canvas->IsEnabled());
  // The canvas is on here, unlike after closing, so the press is not lost to a hidden window.
  Tap(*window->claimButton);
  EXPECT_EQ(window->progress.CurrentDay, 0);
}

TEST_F(RewardPassWindowTest, AnElementShowsItsRewardOrTheOverlay) {
  StartApp();
  DailyRewardUIElement* element = window->dailyRewardUIElements[1];
  // Called directly because the window itself leaves its elements as the template made them.
  element->Activate(pass.GetRewardData(1));
  EXPECT_EQ(element->rewardImage->sprite, "gem");
  EXPECT_TRUE(element->rewardImage->IsEnabled());
  EXPECT_FALSE(element->disabledImage->IsEnabled());

  element->Disable();
  EXPECT_TRUE(element->disabledImage->IsEnabled());
  EXPECT_EQ(element->rewardImage->sprite, "gem") << "the picture stays under the overlay";

  // The pass has days 0 to 2 only, so 7 lies past its end.
  element->Activate(pass.GetRewardData(7));  // an empty slot: no picture at all
  EXPECT_FALSE(element->rewardImage->IsEnabled());
  EXPECT_FALSE(element->disabledImage->IsEnabled());
  // Coming back from an empty slot must both replace the old "gem" sprite and switch the picture
  // on again.
  element->Activate(pass.GetRewardData(0));
  EXPECT_EQ(element->rewardImage->sprite, "coin-pile");
  EXPECT_TRUE(element->rewardImage->IsEnabled());
}

}  // namespace
