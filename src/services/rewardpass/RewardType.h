#pragma once
// The kinds of reward the reward pass can list, and one day's reward.
#include <string>

namespace DailyRewards {

// A kind of reward (coins, a booster, ...): an identifier, the name shown and its picture.
// Made once per kind and referenced by the days of a pass.
class RewardType {
 public:
  std::string id;          // identifier of the kind of reward
  std::string rewardName;  // display name
  std::string sprite;      // picture of the reward (an image's sprite name)

  const std::string& GetId() const { return id; }
  const std::string& GetName() const { return rewardName; }
  const std::string& GetSprite() const { return sprite; }
};

// One day of a pass: what is given and how much. An empty slot has no type and 0.
struct DailyReward {
  const ::DailyRewards::RewardType* RewardType = nullptr;  // null: nothing set for the day
  int Value = 0;
};

}  // namespace DailyRewards
