/*
 * Makes the row of days at creation and connects the buttons at start. Claims go through the
 * shared, constant pass, which writes only to this window's progress record.
 */
#include "services/rewardpass/DailyRewardUIWindow.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Node.h"
#include "services/rewardpass/DailyRewardUIElement.h"

namespace DailyRewards::UI {

void DailyRewardUIWindow::OnCreated() {
  if (dailyRewardPass && rewardElementProto.IsSet()) {
    const int count = dailyRewardPass->GetDailyRewardsCount();
    dailyRewardUIElements.reserve(static_cast<size_t>(count));
    for (int day = 0; day < count; ++day) {
      DailyRewardUIElement* element = rewardElementProto.Instantiate(GetNode().Position(), Engine::Quaternion::Identity(), &GetNode());
      // A day without a copy is skipped, so the list holds no null, but later entries then no
      // longer sit at their day's index.
      if (!element) continue;
      // The offset is added to the template's own position: with a spacing of 64, day 0 stays put
      // and day 2 moves 128 units.
      if (auto* rect = element->GetNode().GetComponent<Engine::RectTransform>())
        rect->anchoredPosition = rect->anchoredPosition + elementSpacing * static_cast<float>(day);
      dailyRewardUIElements.push_back(element);
    }
  }
  if (attachedCanvas) attachedCanvas->SetEnabled(true);
}

void DailyRewardUIWindow::OnStart() {
  if (claimButton) claimClick = claimButton->onClick.Subscribe([this] { OnClaimButtomPressed(); });
  if (closeButton) closeClick = closeButton->onClick.Subscribe([this] { OnCloseButtonPressed(); });
}

void DailyRewardUIWindow::OnRemoved() {
  claimClick.Reset();
  closeClick.Reset();
}

void DailyRewardUIWindow::OnClaimButtomPressed() {
  if (dailyRewardPass) dailyRewardPass->ClaimReward(progress);
}

void DailyRewardUIWindow::OnCloseButtonPressed() {
  if (attachedCanvas) attachedCanvas->SetEnabled(false);
}

}  // namespace DailyRewards::UI
