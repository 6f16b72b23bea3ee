#pragma once
// The bridge from the daily-reward calendar to the wallet: every claimed prize is logged (its
// unit, then its amount), a prize whose unit is exactly "Coins" is paid into the wallet, and the
// progress is saved at once.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Delvon::DailyReward {

class DailyRewards : public Engine::Component {
 public:
  static constexpr const char* CoinsUnit = "Coins";

  void OnStart() override;
  void OnRemoved() override;

  void OnClaimPrizeDailyRewards(int day);

 private:
  Engine::Subscription claimed;
};

}  // namespace Delvon::DailyReward
