#include "services/rewardpass/DailyRewardUIElement.h"

#include "engine/canvas/Image.h"

namespace DailyRewards::UI {

void DailyRewardUIElement::Activate(const DailyReward& rewardType) {
  if (rewardImage) {
    // An empty slot has no picture: a plain rectangle in its place would look like a reward.
    const bool pictured = rewardType.RewardType != nullptr;
    if (pictured && rewardImage->sprite != rewardType.RewardType->GetSprite())
      rewardImage->sprite = rewardType.RewardType->GetSprite();
    rewardImage->SetEnabled(pictured);
  }
  if (disabledImage) disabledImage->SetEnabled(false);
}

void DailyRewardUIElement::Disable() {
  if (disabledImage) disabledImage->SetEnabled(true);
}

}  // namespace DailyRewards::UI
