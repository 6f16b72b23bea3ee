#pragma once
// One day of the reward-pass window: the reward's picture and an overlay laid over a day that
// cannot be claimed.
#include "engine/core/Component.h"
#include "services/rewardpass/RewardType.h"

namespace Engine {
class Image;
}

namespace DailyRewards::UI {

class DailyRewardUIElement : public Engine::Component {
 public:
  // Settings (null references are skipped).
  Engine::Image* rewardImage = nullptr;    // shows the reward's picture
  Engine::Image* disabledImage = nullptr;  // laid over a day that cannot be claimed

  // Shows the reward's picture (none for an empty slot) and hides the overlay.
  void Activate(const DailyReward& rewardType);
  // Shows the overlay.
  void Disable();
};

}  // namespace DailyRewards::UI
