#pragma once
// One upgrade on the end screen, for the stat it is set to: digging power, energy capacity or
// offline earnings. It shows the stat's level (counted from 1) and the price of the next
// upgrade ("$" and the number), and buys the upgrade with coins from the wallet.
//
// Refresh: the button is pressable exactly when the wallet holds at least the price; the
// outline shows and the shine sweeps (restarted from its start) exactly then, otherwise the
// shine is stopped and put back. Every button refreshes at its start, on every wallet change
// and on `refreshAll`.
//
// Press: nothing unless the wallet covers the price. Otherwise the price is spent (the wallet
// change refreshes every button once with the old level and price), the stat is upgraded,
// `refreshAll` is raised (every button shows the new levels and prices), the progress is saved,
// and the button pulses:
// its scale grows to 1 + `scaleChange` times the scale it has at the press over
// `scaleChangeDuration`, then goes back over the same time. A press during a pulse stops it and
// pulses from the scale of that moment; it goes back to the resting scale the button had before
// the first press, so quick presses never leave the button larger.
//
// Defaults: Power, `scaleChange` 0.2, `scaleChangeDuration` 0.2 s.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Button;
class OutlineEffect;
class ShineEffect;
class TextLabel;
}  // namespace Engine

class StatUpgradeButton : public Engine::Component {
 public:
  // The stat a button upgrades, with its manager's price, level and upgrade:
  // Power: DiggingLevelProgress (+5 digging power), Energy: EnergyLevel (+100 energy, refilled),
  // Offline: OfflineReward (+450 coins per period).
  enum class Stat : int32_t { Power, Energy, Offline };

  // Raised after every upgrade bought with one of these buttons; every button refreshes on it.
  static inline Engine::Event<> refreshAll;

  // Settings (null references are skipped).
  Stat statType = Stat::Power;
  Engine::Button* attachedButton = nullptr;
  Engine::TextLabel* statLevelNumber = nullptr;  // the stat's level, counted from 1
  Engine::TextLabel* statUpgradeCost = nullptr;  // "$" and the price of the next upgrade
  Engine::ShineEffect* shine = nullptr;          // sweeps while the upgrade can be bought
  Engine::OutlineEffect* outline = nullptr;      // shown while the upgrade can be bought
  float scaleChange = 0.2f;                      // relative growth of the press pulse
  float scaleChangeDuration = 0.2f;              // seconds of each half of the pulse

  // The stat's price, and its level counted from 0, from its manager.
  int Cost() const;
  int Level() const;

  void Refresh();

  void OnStart() override;
  void OnRemoved() override;

 private:
  void Press();
  void Upgrade() const;
  void Pulse();

  Engine::Subscription click;
  Engine::Subscription coinCountChanged;
  Engine::Subscription refreshAllSubscription;
  Engine::TweenId pulse;
  Engine::Vector3 restingScale = Engine::Vector3::One();
};
