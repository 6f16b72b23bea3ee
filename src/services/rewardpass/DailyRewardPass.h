#pragma once
// The reward pass: one reward per day in order and the hour of the day at which the next one
// becomes due. A claim records when it was made, works out when the next reward is due and
// moves on to the next day; it grants nothing by itself (whoever shows the pass pays out).
// The pass keeps no progress of its own: the caller owns a DailyRewardProgress and hands it in.
//
// Times are wall-clock ticks (Engine::WallClock): local date-times, so "midnight" is the local
// one and a day is 24 hours of ticks.
#include <cstdint>
#include <vector>

#include "services/rewardpass/RewardType.h"

namespace DailyRewards {

// How far a player has come through a pass. A new record holds 0 in all three fields.
struct DailyRewardProgress {
  int CurrentDay = 0;                   // index of the next reward to claim
  std::int64_t PreviousClaimTime = 0;   // local time of the last claim, ticks; 0: none yet
  std::int64_t NextRefreshTime = 0;     // local time at which the next reward becomes due, ticks
};

class DailyRewardPass {
 public:
  // Hours after local midnight at which the next reward becomes due. Taken modulo 24 (a value
  // of 24 or more, or below 0, names the same hour of the day as its remainder would).
  int refreshTime = 0;
  // One reward per day, in order; a new pass holds one empty slot.
  std::vector<DailyReward> dailyRewards = std::vector<DailyReward>(1);

  int GetDailyRewardsCount() const { return static_cast<int>(dailyRewards.size()); }
  // The reward at `index`; an index outside the list gives an empty slot.
  DailyReward GetRewardData(int index) const;

  // True when the progress points at a day of the list and that reward is due: nothing has been
  // claimed yet, or the local time has reached the progress's next refresh time.
  bool FreeRewardAvailable(const DailyRewardProgress& progress) const;

  // Claims the current day: records the claim time and the next refresh time and moves on a
  // day. Once the progress has passed the last reward (or points before the first) it does
  // nothing, not even the claim time.
  void ClaimReward(DailyRewardProgress& progress) const;

 private:
  // The coming occurrence of the refresh hour after `now`: today's if it is still ahead or
  // exactly now, else tomorrow's (ticks). One clock reading serves the whole claim.
  std::int64_t NextRefreshTime(std::int64_t now) const;
};

}  // namespace DailyRewards
