/*
 * Shows one calendar day by writing its texts and picture once and recolouring its background on
 * each refresh. The owner sets day and prize before Initialize, and state before Refresh.
 */
#include "services/dailyrewards/DailyRewardElement.h"

#include "engine/math/Format.h"

void DailyRewardElement::OnCreated() { KeepCreatedColor(); }

void DailyRewardElement::KeepCreatedColor() {
  // The flag stops a later call from keeping the claim colour as the original one.
  if (createdColorKept || background == nullptr) return;
  createdColor = background->color;
  createdColorKept = true;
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
  KeepCreatedColor();
  // Available and Claimed share the claim colour; only Unavailable goes back to the kept one.
  background->color = state == State::Unavailable ? createdColor : claimColor;
}
