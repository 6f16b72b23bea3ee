#pragma once
// The end screen's single-purpose digging-power upgrade: a button, the digging-power level
// (counted from 1) and the price of the next upgrade ("$" and the number).
//
// From its start until it is removed, a click on `attachedButton` buys one upgrade when the
// wallet covers the price (DiggingLevelProgress::UpgradeDiggingPower), then raises
// `StatUpgradeButton::refreshAll` so the end screen's power button shows the same level and
// price, and saves the progress; it refreshes whether or not the purchase went through. It does
// not follow the wallet itself: it refreshes at its start, on its own press and whenever the end
// screen asks (RefreshElements: when it opens, after every upgrade, on wallet changes while open).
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
