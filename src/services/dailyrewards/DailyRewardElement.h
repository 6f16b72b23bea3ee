#pragma once
// One day of the calendar window: its day, its prize and whether it is due, not yet due or
// claimed. Initialise writes the texts and the picture once; Refresh colours the background: the
// claim colour, or the colour the background had before the first refresh. (Days copied into a
// hidden window are created only when it is first shown, after their first refresh, so the
// background's own colour is kept by whichever comes first.)
#include <cstdint>

#include "engine/canvas/Image.h"
#include "engine/canvas/TextLabel.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "sdk/rewards/RewardCalendar.h"

class DailyRewardElement : public Engine::Component {
 public:
  enum class State : int32_t { Available = 0, Unavailable = 1, Claimed = 2 };

  // Settings (each optional).
  Engine::TextLabel* textDay = nullptr;
  Engine::TextLabel* textReward = nullptr;
  Engine::Image* imageReward = nullptr;
  Engine::Image* background = nullptr;
  Engine::Color claimColor{1.0f, 0.85f, 0.3f, 1.0f};
  bool showRewardName = true;  // the amount followed by the unit, else the amount alone

  int day = 0;
  Sdk::Rewards::Prize prize;
  State state = State::Unavailable;

  void OnCreated() override;
  void Initialize();
  void Refresh();

  // "50 Coins" (or "50" without names); the unit alone for an amount of 0 or less.
  static std::string RewardText(const Sdk::Rewards::Prize& prize, bool showName);

 private:
  void KeepCreatedColor();

  Engine::Color createdColor{1.0f, 1.0f, 1.0f, 1.0f};
  bool createdColorKept = false;
};
