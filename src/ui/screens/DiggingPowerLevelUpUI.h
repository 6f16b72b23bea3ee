#pragma once
// The end screen's single-purpose digging-power upgrade: a button, the digging-power level
// (counted from 1) and the price of the next upgrade ("$" and the number).
//
// From its start until it is removed, a click on `attachedButton` buys one upgrade when the
// wallet covers the price (DiggingLevelProgress::UpgradeDiggingPower) and refreshes whether or
// not the purchase went through. It does not follow the wallet: it refreshes only at its start,
// on its own press and when the end screen opens (RefreshElements), so between those the button
// may look buyable when the wallet no longer covers the price; a press then buys nothing.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Engine {
class Button;
class TextLabel;
}  // namespace Engine

namespace Delvon::Digging {

class DiggingSpots;

class DiggingPowerLevelUpUI : public Engine::Component {
 public:
  // Settings (null references are skipped).
  Engine::Button* attachedButton = nullptr;
  Engine::TextLabel* levelNumber = nullptr;  // the digging-power level, counted from 1
  Engine::TextLabel* costText = nullptr;     // "$" and the price of the next upgrade
  DiggingSpots* diggingSpots = nullptr;      // kept for the scene; read by nothing

  // Rewrites the level and the price, and makes the button pressable exactly when the wallet
  // holds at least the price.
  void RefreshElements();

  void OnStart() override;
  void OnRemoved() override;

 private:
  void LevelUp();

  Engine::Subscription click;
};

}  // namespace Delvon::Digging
