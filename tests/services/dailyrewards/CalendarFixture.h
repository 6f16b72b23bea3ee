/*
 * Builds a reward calendar in code, with or without its window, and gives tests the helpers to
 * start it, press its buttons and ask what is shown. A test calls BuildCalendar first, which fills
 * the shared `calendar`, `window` and `bridge` pointers, and then StartCalendar, which steps the
 * host until the calendar is initialised. The other helpers read or act on the pieces those
 * pointers lead to, so they are of use only after that.
 */
#pragma once
// A running app (game state, fresh data folder, settable wall clock) with the calendar's node:
// the calendar, its window with every setting wired to canvas pieces, and the bridge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/Ads.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/TextLabel.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "game/state/GameStateFixture.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/rewards/RewardCalendar.h"
#include "services/dailyrewards/DailyRewards.h"
#include "services/dailyrewards/DailyRewardsInterface.h"

namespace DailyRewardsTesting {

using Sdk::Rewards::Prize;
using Sdk::Rewards::RewardCalendar;

class CalendarFixture : public Delvon::Testing::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    RewardCalendar::RegisterHooks();
  }
  // The host is let go before the static ad and device state is reset, and the base fixture is
  // torn down last, in reverse of SetUp.
  void TearDown() override {
    host.reset();
    Corvane::Advertisements::Ads::ResetStaticState();
    Sdk::Ads::AdNetwork::Reset();
    Engine::Device::SetRunsOnDevice(false);
    GameStateTest::TearDown();
  }

  static Engine::Button* MakeButton(const std::string& name, Engine::Node* parent) {
    Engine::Node* node = Engine::Node::Create(name, parent);
    node->AddComponent<Engine::RectTransform>();
    node->AddComponent<Engine::Image>();
    return node->AddComponent<Engine::Button>();
  }
  static Engine::TextLabel* MakeLabel(const std::string& name, Engine::Node* parent) {
    Engine::Node* node = Engine::Node::Create(name, parent);
    node->AddComponent<Engine::RectTransform>();
    return node->AddComponent<Engine::TextLabel>();
  }

  // Builds the calendar node in the running app; `withWindow` false leaves the calendar alone.
  void BuildCalendar(std::vector<Prize> prizes, bool withWindow = true, bool keepOpen = false) {
    // The whole tree is created and wired between BeginBuild and EndBuild; a new setting belongs
    // inside this pair with the others.
    Engine::World::BeginBuild();
    Engine::Node* root = Engine::Node::Create("Daily Rewards");
    calendar = root->AddComponent<RewardCalendar>();
    calendar->prizes = std::move(prizes);
    // With the asset name emptied, the list passed in is the only prize source set on the
    // calendar.
    calendar->prizesAsset.clear();
    calendar->keepOpen = keepOpen;
    // Without the window, `window` and `bridge` are left as they were, null in a fresh fixture, so
    // WindowShown() must not be called.
    if (withWindow) {
      window = root->AddComponent<DailyRewardsInterface>();
      bridge = root->AddComponent<Delvon::DailyReward::DailyRewards>();
      Engine::Node* canvasNode = Engine::Node::Create("Canvas", root);
      canvasNode->AddComponent<Engine::RectTransform>();
      window->canvas = canvasNode->AddComponent<Engine::Canvas>();
      window->panelReward = Engine::Node::Create("Reward Panel", canvasNode);
      window->panelReward->AddComponent<Engine::RectTransform>();
      // The reward panel starts hidden, and its close button with it: Press() refuses that button
      // until the panel has been activated.
      window->panelReward->SetActive(false);
      window->textReward = MakeLabel("Reward Text", window->panelReward);
      window->imageReward = window->panelReward->AddComponent<Engine::Image>();
      window->buttonCloseReward = MakeButton("Close Reward", window->panelReward);
      window->buttonClaim = MakeButton("Claim", canvasNode);
      window->buttonClaimWithAd = MakeButton("Claim With Ad", canvasNode);
      window->buttonClose = MakeButton("Close", canvasNode);
      window->buttonCloseWindow = MakeButton("Close Window", canvasNode);
      window->textTimeDue = MakeLabel("Time Due", canvasNode);
      Engine::Node* scrollNode = Engine::Node::Create("Scroll", canvasNode);
      scrollNode->AddComponent<Engine::RectTransform>()->sizeDelta = {300.0f, 200.0f};
      window->scrollRect = scrollNode->AddComponent<Delvon::DailyReward::ScrollView>();
      Engine::Node* group = Engine::Node::Create("Group", scrollNode);
      window->scrollRect->content = group->AddComponent<Engine::RectTransform>();
      window->dailyRewardsGroup = group->AddComponent<Delvon::DailyReward::GridLayout>();
      // The builder works on whichever node it is handed. MakeLabel is static, so the lambda can
      // call it without capturing the fixture and holds no pointer to a finished test.
      window->dailyRewardPrefab = Engine::Template<Engine::Node>("Day", [](Engine::Node& node) {
        node.AddComponent<Engine::RectTransform>();
        auto* background = node.AddComponent<Engine::Image>();
        background->color = Engine::Color{0.2f, 0.2f, 0.2f, 1.0f};
        auto* element = node.AddComponent<DailyRewardElement>();
        element->background = background;
        element->textDay = MakeLabel("Day Text", &node);
        element->textReward = MakeLabel("Reward Text", &node);
        return &node;
      });
    }
    Engine::World::EndBuild();
  }

  // Steps frames until the calendar has told it is set up.
  void StartCalendar() {
    // A failed ASSERT leaves only this function, so the extra frame is skipped but the calling
    // test goes on unless it checks for the failure itself.
    ASSERT_TRUE(host->RunUntil([&] { return calendar->IsInitialized(); }, 10));
    host->Frame();
  }

  bool WindowShown() const { return window->canvas->GetNode().IsActiveSelf(); }
  // Looks at the node's own flag only: the reward label counts as shown even while the panel above
  // it is hidden. Press() checks the whole hierarchy instead.
  static bool Shown(const Engine::Component* component) { return component->GetNode().IsActiveSelf(); }

  // What a tap does: only an active, interactable button clicks.
  void Press(Engine::Button* button) {
    // Both conditions are checked before the click, so a hidden or disabled button never reaches
    // its handlers. As in StartCalendar, a failure ends only this helper.
    ASSERT_TRUE(button->GetNode().IsActiveInHierarchy()) << button->GetNode().Name() << " is hidden";
    ASSERT_TRUE(button->interactable) << button->GetNode().Name() << " is not interactable";
    // The handlers run at once, within this call; the frame after it lets the app react before the
    // test looks.
    button->onClick.Invoke();
    host->Frame();
  }

  // Turns hours into wall clock ticks: 1.5 hours is 5400 seconds, times the ticks in a second.
  // Fractions of an hour are allowed, and the cast cuts off any part of a tick.
  static int64_t Hours(double hours) {
    return static_cast<int64_t>(hours * 3600.0 * Engine::WallClock::TicksPerSecond);
  }

  RewardCalendar* calendar = nullptr;
  DailyRewardsInterface* window = nullptr;
  Delvon::DailyReward::DailyRewards* bridge = nullptr;
};

// The amount grows by ten a day, so it tells which day was paid: CoinPrizes(3) gives 10, 20 and 30
// coins. Zero or fewer days give an empty list.
inline std::vector<Prize> CoinPrizes(int days) {
  std::vector<Prize> prizes;
  for (int day = 1; day <= days; ++day) prizes.push_back({"Coins", day * 10, "coins"});
  return prizes;
}

}  // namespace DailyRewardsTesting
