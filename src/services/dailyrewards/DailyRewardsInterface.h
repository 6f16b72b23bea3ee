#pragma once
// The daily-reward calendar window: sits on the calendar's own node, lists one element per day,
// lets the player claim the due prize, or the next day's at once after a rewarded video
// ("Daily Reward Skip"), shows the claimed prize and counts down to the next one. A debug panel
// moves the calendar's clock.
//
// The canvas must sit on a node of its own (a child of the window's node): the window switches
// that node on and off and must keep running while it is off. An empty calendar keeps the
// window hidden.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdTypes.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/TextLabel.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "sdk/rewards/RewardCalendar.h"
#include "services/dailyrewards/CalendarLayout.h"
#include "services/dailyrewards/DailyRewardElement.h"

class DailyRewardsInterface : public Engine::Component {
 public:
  static constexpr const char* VideoPlacement = "Daily Reward Skip";

  // Settings.
  Engine::Canvas* canvas = nullptr;
  Engine::Template<Engine::Node> dailyRewardPrefab;
  bool isDebug = false;
  Engine::Node* panelDebug = nullptr;
  Engine::Button* buttonAdvanceDay = nullptr;
  Engine::Button* buttonAdvanceHour = nullptr;
  Engine::Button* buttonReset = nullptr;
  Engine::Button* buttonReloadScene = nullptr;
  Engine::Node* panelReward = nullptr;
  Engine::TextLabel* textReward = nullptr;
  Engine::Button* buttonCloseReward = nullptr;
  Engine::Image* imageReward = nullptr;
  Engine::Button* buttonClaim = nullptr;
  Engine::Button* buttonClaimWithAd = nullptr;
  Engine::Button* buttonClose = nullptr;
  Engine::Button* buttonCloseWindow = nullptr;
  Engine::TextLabel* textTimeDue = nullptr;
  Delvon::DailyReward::GridLayout* dailyRewardsGroup = nullptr;
  Delvon::DailyReward::ScrollView* scrollRect = nullptr;

  // State.
  bool readyToClaim = false;
  std::vector<DailyRewardElement*> dailyRewardsUI;
  Sdk::Rewards::RewardCalendar* dailyRewards = nullptr;
  bool adRewardGot = false;
  bool freeRewardGot = false;
  bool adRewardAvailable = false;

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnRemoved() override;

  void UpdateUI();
  void SnapToReward();
  void ClaimFree();
  void ClaimWithAd();
  void CloseRewardPanel();
  void HideWindow();
  void AdvanceDay();
  void AdvanceHour();
  void ResetCalendar();
  void ReloadScene();

  static const char* ResultName(Corvane::Advertisements::AdResult result);

 private:
  void OnInitialised(bool error);
  void OnPrizeClaimed(int day);
  void OnVideoResult(Corvane::Advertisements::AdResult result);
  void CheckCountdown();
  void SetText(Engine::TextLabel* label, const std::string& text);
  void ShowCanvas(bool show);

  Engine::Subscription claimedSubscription;
  Engine::Subscription initialisedSubscription;
  std::vector<Engine::Subscription> clicks;
  long long shownCountdownSeconds = -1;  // the countdown second last written
  std::shared_ptr<int> alive = std::make_shared<int>(0);  // video callbacks check it
};
