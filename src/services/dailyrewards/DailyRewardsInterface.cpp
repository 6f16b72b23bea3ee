/*
 * Keeps the reward window in step with the calendar component on its own node. Starting builds one
 * element per day and wires the buttons, while the calendar's initialised event decides whether
 * the canvas appears. Each frame ticks the calendar and counts down until the wait runs out, when
 * UpdateUI marks the due day. Free and video claims both go through the calendar's Claim, and its
 * prizeClaimed event fills the reward panel. The readyToClaim flag links these paths: while it is
 * set, the countdown rests.
 */
#include "services/dailyrewards/DailyRewardsInterface.h"

#include <algorithm>

#include "ads/Ads.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/math/Format.h"

namespace {

namespace Ads = Corvane::Advertisements;
using Sdk::Rewards::RewardCalendar;

// Built once: the placement is too long for a short string, and the per-frame check uses it.
const std::optional<std::string>& Placement() {
  static const std::optional<std::string> placement{DailyRewardsInterface::VideoPlacement};
  return placement;
}

}  // namespace

const char* DailyRewardsInterface::ResultName(Ads::AdResult result) {
  switch (result) {
    case Ads::AdResult::Success: return "Success";
    case Ads::AdResult::Failed: return "Failed";
    case Ads::AdResult::Canceled: return "Canceled";
    case Ads::AdResult::Closed: return "Closed";
    case Ads::AdResult::NotAvailable: return "NotAvailable";
  }
  // Reached only by a value outside the five listed above.
  return "Unknown";
}

void DailyRewardsInterface::OnCreated() {
  // Hidden until OnInitialised decides, so the window does not show before the calendar has
  // reported.
  ShowCanvas(false);
  dailyRewards = GetNode().GetComponent<RewardCalendar>();
}

// Paired with OnDisabled: a disabled window hears neither event, and enabling it again subscribes
// afresh.
void DailyRewardsInterface::OnEnabled() {
  if (dailyRewards == nullptr) return;
  claimedSubscription = dailyRewards->prizeClaimed.Subscribe([this](int day) { OnPrizeClaimed(day); });
  initialisedSubscription =
      dailyRewards->initialised.Subscribe([this](bool error, const std::string&) { OnInitialised(error); });
}

void DailyRewardsInterface::OnDisabled() {
  claimedSubscription.Reset();
  initialisedSubscription.Reset();
}

void DailyRewardsInterface::OnStart() {
  adRewardGot = false;
  if (dailyRewards != nullptr && dailyRewardPrefab.IsSet()) {
    Engine::Node* group = dailyRewardsGroup != nullptr ? &dailyRewardsGroup->GetNode() : nullptr;
    for (int i = 0; i < dailyRewards->PrizeCount(); ++i) {
      // Days count from 1 while the loop counts from 0, so i = 0 builds day 1.
      const int day = i + 1;
      Engine::Node* copy = dailyRewardPrefab.Instantiate({}, Engine::Quaternion::Identity(), group);
      // A failed copy is skipped, so dailyRewardsUI can be shorter than the prize count; code that
      // pairs elements with days should read element->day.
      if (copy == nullptr) continue;
      auto* element = copy->GetComponent<DailyRewardElement>();
      if (element == nullptr) continue;
      copy->SetLocalScale({1.0f, 1.0f, 0.0f});
      element->day = day;
      element->prize = dailyRewards->GetPrize(day);
      element->Initialize();
      dailyRewardsUI.push_back(element);
    }
  }
  if (panelDebug != nullptr) panelDebug->SetActive(isDebug);
  if (buttonClaimWithAd != nullptr && dailyRewards != nullptr)
    buttonClaimWithAd->GetNode().SetActive(dailyRewards->DayHasPassed());

  // Skips buttons that are not set. The subscriptions live in clicks, which OnRemoved clears
  // because the handlers capture this.
  auto wire = [this](Engine::Button* button, void (DailyRewardsInterface::*action)()) {
    if (button != nullptr) clicks.push_back(button->onClick.Subscribe([this, action] { (this->*action)(); }));
  };
  wire(buttonClaim, &DailyRewardsInterface::ClaimFree);
  wire(buttonClaimWithAd, &DailyRewardsInterface::ClaimWithAd);
  wire(buttonCloseReward, &DailyRewardsInterface::CloseRewardPanel);
  wire(buttonClose, &DailyRewardsInterface::HideWindow);
  wire(buttonCloseWindow, &DailyRewardsInterface::HideWindow);
  wire(buttonAdvanceDay, &DailyRewardsInterface::AdvanceDay);
  wire(buttonAdvanceHour, &DailyRewardsInterface::AdvanceHour);
  wire(buttonReset, &DailyRewardsInterface::ResetCalendar);
  wire(buttonReloadScene, &DailyRewardsInterface::ReloadScene);
  UpdateUI();
}

void DailyRewardsInterface::OnUpdate() {
  if (dailyRewards == nullptr) return;
  dailyRewards->Tick();
  CheckCountdown();
  // Asked again every frame, since a video can become available or unavailable without any event
  // reaching this window.
  if (buttonClaimWithAd != nullptr)
    buttonClaimWithAd->interactable = freeRewardGot && Ads::Ads::CanShowRewardedVideo(Placement());
}

void DailyRewardsInterface::OnRemoved() {
  // Expires the weak pointers held by pending video callbacks, so a result arriving after removal
  // is dropped instead of using this.
  alive.reset();
  claimedSubscription.Reset();
  initialisedSubscription.Reset();
  clicks.clear();
}

void DailyRewardsInterface::UpdateUI() {
  if (dailyRewards == nullptr) return;
  // Must come before the reads below, which would otherwise use the day worked out before a clock
  // change or claim.
  dailyRewards->Recheck();
  const int available = dailyRewards->AvailableDay();
  const int lastClaimed = dailyRewards->LastClaimedDay();
  bool claimable = false;
  for (DailyRewardElement* element : dailyRewardsUI) {
    // With day 4 available and day 3 last claimed, days 1 to 3 become Claimed, 4 Available and 5
    // onwards Unavailable. An available day of 0 matches no element, so claimable stays false.
    if (element->day == available) {
      element->state = DailyRewardElement::State::Available;
      claimable = true;
    } else if (element->day <= lastClaimed) {
      element->state = DailyRewardElement::State::Claimed;
    } else {
      element->state = DailyRewardElement::State::Unavailable;
    }
    element->Refresh();
  }
  const bool dayHasPassed = dailyRewards->DayHasPassed();
  if (buttonClaimWithAd != nullptr) {
    buttonClaimWithAd->GetNode().SetActive(!(dayHasPassed && freeRewardGot));
    // Never interactable before the free claim or without a video, not even until the next frame.
    buttonClaimWithAd->interactable =
        dayHasPassed && freeRewardGot && Ads::Ads::CanShowRewardedVideo(Placement());
  }
  if (buttonClaim != nullptr) buttonClaim->GetNode().SetActive(claimable);
  if (claimable) {
    SnapToReward();
    SetText(textTimeDue, "You can claim your reward!");
    // The claim text has replaced the countdown, so the remembered second is cleared; -1 never
    // equals a real one, and the next countdown writes its text at once.
    shownCountdownSeconds = -1;
  }
  readyToClaim = claimable;
}

void DailyRewardsInterface::SnapToReward() {
  if (dailyRewardsUI.empty() || dailyRewards == nullptr) return;
  // Places the elements and sizes the group before the scroll position is applied, because
  // scrolling depends on the content's size.
  if (dailyRewardsGroup != nullptr) dailyRewardsGroup->ApplyLayout();
  if (scrollRect == nullptr || scrollRect->content == nullptr) return;
  const int count = static_cast<int>(dailyRewardsUI.size());
  // The last claimed day, counted from 1, is also the zero-based index of the day after it: 3
  // claimed gives index 3, day 4. The clamp keeps the last element once all days are claimed.
  const int index = std::clamp(dailyRewards->LastClaimedDay(), 0, count - 1);
  Engine::Node& elementNode = dailyRewardsUI[static_cast<size_t>(index)]->GetNode();
  Engine::Node* parent = elementNode.Parent();
  const size_t children = scrollRect->content->GetNode().ChildCount();
  // No children would mean a division by zero below.
  if (parent == nullptr || children == 0) return;
  size_t sibling = 0;
  while (sibling < parent->ChildCount() && parent->Child(sibling) != &elementNode) ++sibling;
  scrollRect->SetVerticalNormalizedPosition(static_cast<float>(sibling) / static_cast<float>(children));
}

void DailyRewardsInterface::OnInitialised(bool error) {
  if (error || dailyRewards == nullptr) return;
  // An empty calendar has nothing to offer: its window stays hidden.
  const bool show = !dailyRewardsUI.empty() && (dailyRewards->keepOpen || dailyRewards->AvailableDay() > 0);
  UpdateUI();
  Engine::Log::Info("APPEAR {0}", show);
  ShowCanvas(show);
  // UpdateUI snaps only when a prize is claimable; this call also covers a window kept open while
  // waiting.
  SnapToReward();
  CheckCountdown();
}

void DailyRewardsInterface::CheckCountdown() {
  if (readyToClaim || dailyRewards == nullptr || dailyRewardsUI.empty()) return;
  const Sdk::Rewards::TimeSpan wait = dailyRewards->TimeUntilNext();
  if (wait > 0) {
    // Written once a second: the text of one second does not change. The last second, under one
    // left, reads "00:00:00" until the prize is due.
    const long long seconds = wait / Engine::WallClock::TicksPerSecond;
    // Waits of 90.8 and 90.2 seconds both give 90, so the second one formats and writes nothing.
    if (seconds == shownCountdownSeconds) return;
    shownCountdownSeconds = seconds;
    SetText(textTimeDue, Engine::Format("Come back in {0} for your next reward", RewardCalendar::FormatTime(wait)));
  } else {
    // Only provisional: UpdateUI overwrites it with whether an element really is claimable. If
    // none is, it falls back to false and the next frame checks again.
    readyToClaim = true;
    UpdateUI();
    SnapToReward();
  }
}

void DailyRewardsInterface::OnPrizeClaimed(int day) {
  if (panelReward != nullptr) panelReward->SetActive(true);
  if (dailyRewards == nullptr) return;
  const Sdk::Rewards::Prize& prize = dailyRewards->GetPrize(day);
  if (imageReward != nullptr) imageReward->sprite = prize.Picture;
  // 50 Coins reads "You got 50 Coins!", while an amount of 0 leaves the number out: "You got
  // Coins!".
  if (prize.Amount >= 1) {
    SetText(textReward, Engine::Format("You got {0} {1}!", prize.Amount, prize.Unit));
  } else {
    SetText(textReward, Engine::Format("You got {0}!", prize.Unit));
  }
}

void DailyRewardsInterface::ClaimFree() {
  if (dailyRewards == nullptr) return;
  dailyRewards->Claim();
  readyToClaim = false;
  adRewardAvailable = Ads::Ads::CanShowRewardedVideo(Placement());
  // Set before UpdateUI, which reads it to decide the video button's state.
  freeRewardGot = true;
  UpdateUI();
}

void DailyRewardsInterface::ClaimWithAd() {
  if (Ads::Ads::CanShowRewardedVideo(Placement())) {
    // Captured by value next to this, so the callback can test whether the window still exists
    // before touching it.
    std::weak_ptr<int> live = alive;
    Ads::Ads::ShowRewardedVideo(Placement(), [this, live](Ads::AdResult result) {
      if (!live.expired()) OnVideoResult(result);
    });
  }
  adRewardAvailable = false;
  readyToClaim = false;
  UpdateUI();
}

void DailyRewardsInterface::OnVideoResult(Ads::AdResult result) {
  Engine::Log::Info("CLAIM ADD REWARD {0}", ResultName(result));
  // A video that failed, was cancelled or closed early pays nothing and leaves the clock alone.
  if (result != Ads::AdResult::Success || dailyRewards == nullptr) return;
  // Moves the calendar's clock a day ahead so the next prize falls due now. Recheck has to follow
  // before Claim, so that the claim sees the new time. Offsets add up: two videos put the clock
  // two days ahead.
  dailyRewards->SetClockOffset(dailyRewards->ClockOffset() + RewardCalendar::OneDay);
  dailyRewards->Recheck();
  dailyRewards->Claim();
  adRewardGot = true;
  // Another free claim is needed before the next video can be offered.
  freeRewardGot = false;
  UpdateUI();
}

void DailyRewardsInterface::CloseRewardPanel() {
  if (panelReward != nullptr) panelReward->SetActive(false);
  ShowCanvas(dailyRewards != nullptr && dailyRewards->keepOpen);
}

void DailyRewardsInterface::HideWindow() { ShowCanvas(false); }

void DailyRewardsInterface::AdvanceDay() {
  if (dailyRewards == nullptr) return;
  dailyRewards->SetClockOffset(dailyRewards->ClockOffset() + RewardCalendar::OneDay);
  dailyRewards->Recheck();
  UpdateUI();
}

void DailyRewardsInterface::AdvanceHour() {
  if (dailyRewards == nullptr) return;
  dailyRewards->SetClockOffset(dailyRewards->ClockOffset() + RewardCalendar::OneHour);
  // No separate Recheck is needed, as UpdateUI begins with one.
  UpdateUI();
}

void DailyRewardsInterface::ResetCalendar() {
  if (dailyRewards == nullptr) return;
  dailyRewards->Reset();
  dailyRewards->SetClockOffset(0);
  dailyRewards->SetLastClaimTime(RewardCalendar::MinTime);
  // Lets CheckCountdown run again on the next frame; it refreshes the window if no wait is left.
  readyToClaim = false;
}

void DailyRewardsInterface::ReloadScene() {
  Engine::SceneManager::LoadScene(Engine::SceneManager::ActiveScene().Name());
}

void DailyRewardsInterface::SetText(Engine::TextLabel* label, const std::string& text) {
  if (label != nullptr && label->text != text) label->text = text;
}

void DailyRewardsInterface::ShowCanvas(bool show) {
  if (canvas == nullptr) return;
  // The window's own node must keep running: a canvas on it is switched as a component.
  if (&canvas->GetNode() == &GetNode()) {
    canvas->SetEnabled(show);
  } else {
    canvas->GetNode().SetActive(show);
  }
}
