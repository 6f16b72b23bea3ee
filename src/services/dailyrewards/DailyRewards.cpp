/*
 * Pays claimed calendar prizes into the wallet: starting subscribes to the calendar's claim event,
 * each claim is logged, credited if it is in coins and saved, and dropping the subscription on
 * removal keeps later claims from reaching this component.
 */
#include "services/dailyrewards/DailyRewards.h"

#include "engine/core/Log.h"
#include "game/state/PlayerTreasure.h"
#include "game/state/SaveMoments.h"
#include "sdk/rewards/RewardCalendar.h"

namespace Delvon::DailyReward {

void DailyRewards::OnStart() {
  Sdk::Rewards::RewardCalendar* calendar = Sdk::Rewards::RewardCalendar::Instance();
  if (calendar == nullptr) return;
  claimed = calendar->prizeClaimed.Subscribe([this](int day) { OnClaimPrizeDailyRewards(day); });
}

void DailyRewards::OnRemoved() { claimed.Reset(); }

void DailyRewards::OnClaimPrizeDailyRewards(int day) {
  const Sdk::Rewards::RewardCalendar* calendar = Sdk::Rewards::RewardCalendar::Instance();
  if (calendar == nullptr) return;
  const Sdk::Rewards::Prize& prize = calendar->GetPrize(day);
  Engine::Log::Info(prize.Unit);
  Engine::Log::Info("{0}", prize.Amount);
  // A prize in another unit is only logged, yet the save below still runs for it.
  if (prize.Unit == CoinsUnit) GameData::PlayerTreasure::AddCoins(prize.Amount);
  // The calendar has saved the claim; the wallet holding the prize goes to disk with it.
  GameData::SaveProgress();
}

}  // namespace Delvon::DailyReward
