#include "services/dailyrewards/DailyRewardElement.h"

#include "engine/math/Format.h"

void DailyRewardElement::OnCreated() {
  if (background != nullptr) createdColor = background->color;
}

std::string DailyRewardElement::RewardText(const Sdk::Rewards::Prize& prize, bool showName) {
  if (prize.Amount <= 0) return prize.Unit;
  return showName ? Engine::Format("{0} {1}", prize.Amount, prize.Unit) : Engine::Format("{0}", prize.Amount);
}

void DailyRewardElement::Initialize() {
  if (textDay != nullptr) textDay->text = Engine::Format("Day {0}", day);
  if (textReward != nullptr) textReward->text = RewardText(prize, showRewardName);
  if (imageReward != nullptr) imageReward->sprite = prize.Picture;
}

void DailyRewardElement::Refresh() {
  if (background == nullptr) return;
  background->color = state == State::Unavailable ? createdColor : claimColor;
}
