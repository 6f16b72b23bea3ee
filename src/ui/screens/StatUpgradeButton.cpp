/*
 * Sells one stat upgrade from a button and keeps its labels and highlight in step with the wallet.
 * Cost, Level and Upgrade switch on `statType` and hand the work to the manager of that stat. No
 * price or level is kept here, so Refresh reads both afresh, along with the coins. A press spends
 * first, then upgrades, raises the shared `refreshAll` and saves.
 */
#include "ui/screens/StatUpgradeButton.h"

#include <climits>
#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/OutlineEffect.h"
#include "engine/canvas/ShineEffect.h"
#include "engine/canvas/TextLabel.h"
#include "engine/core/Node.h"
#include "engine/math/Format.h"
#include "game/state/DiggingLevelProgress.h"
#include "game/state/EnergyLevel.h"
#include "game/state/OfflineReward.h"
#include "game/state/PlayerTreasure.h"
#include "game/state/SaveMoments.h"

using Delvon::Digging::DiggingLevelProgress;
using Delvon::GameData::PlayerTreasure;

namespace {

// A label re-parses its text on every assignment: only a new text is written.
void Show(Engine::TextLabel* label, const std::string& text) {
  if (label && label->text != text) label->text = text;
}

// The enum has a fixed underlying type, so a setting can hold a number outside the three names;
// such a button stays locked.
bool IsKnown(StatUpgradeButton::Stat stat) {
  return stat == StatUpgradeButton::Stat::Power || stat == StatUpgradeButton::Stat::Energy ||
         stat == StatUpgradeButton::Stat::Offline;
}

}  // namespace

int StatUpgradeButton::Cost() const {
  switch (statType) {
    case Stat::Power:
      return DiggingLevelProgress::GetDiggingPowerLevelUpCost();
    case Stat::Energy:
      return EnergyLevel::EnergyLevelCost();
    case Stat::Offline:
      return OfflineReward::LevelUpCost();
  }
  return INT_MAX;  // a stat this game does not know is never bought (Press checks it too)
}

int StatUpgradeButton::Level() const {
  switch (statType) {
    case Stat::Power:
      return DiggingLevelProgress::GetDiggingPowerLevel();
    case Stat::Energy:
      return EnergyLevel::CurrentEnergyLevel();
    case Stat::Offline:
      return OfflineReward::Level();
  }
  // An unknown stat counts as level 0, so its label reads 1.
  return 0;
}

void StatUpgradeButton::Upgrade() const {
  switch (statType) {
    case Stat::Power:
      DiggingLevelProgress::UpgradeDiggingPower();
      break;
    case Stat::Energy:
      EnergyLevel::UpgradeEnergy();
      break;
    case Stat::Offline:
      OfflineReward::LevelUp();
      break;
  }
}

void StatUpgradeButton::OnStart() {
  Refresh();
  if (attachedButton) click = attachedButton->onClick.Subscribe([this] { Press(); });
  coinCountChanged = PlayerTreasure::coinCountChanged.Subscribe([this](int) { Refresh(); });
  refreshAllSubscription = refreshAll.Subscribe([this] { Refresh(); });
}

void StatUpgradeButton::OnRemoved() {
  click.Reset();
  coinCountChanged.Reset();
  refreshAllSubscription.Reset();
}

void StatUpgradeButton::Refresh() {
  const int cost = Cost();
  // The price alone would not keep an unknown stat locked: a wallet of INT_MAX coins covers a cost
  // of INT_MAX.
  const bool buyable = IsKnown(statType) && PlayerTreasure::GetCoinCount() >= cost;
  if (attachedButton) attachedButton->interactable = buyable;
  // Levels stop at the largest int; shown from 1, they are counted in 64 bits.
  Show(statLevelNumber, Engine::ToText(std::int64_t{Level()} + 1));
  Show(statUpgradeCost, Engine::Format("${0}", cost));
  if (outline) outline->SetEnabled(buyable);
  if (shine) {
    if (buyable) {
      shine->Play();
    } else {
      shine->Stop();
      shine->Reset();
    }
  }
}

void StatUpgradeButton::Press() {
  if (!IsKnown(statType)) return;
  // The price is read once, so the amount compared is the amount spent. A refused subtraction
  // returns before Upgrade, so no level is given without payment.
  const int cost = Cost();
  if (PlayerTreasure::GetCoinCount() < cost) return;
  if (!PlayerTreasure::SubstractCoins(cost)) return;
  Upgrade();
  refreshAll.Invoke();
  Delvon::GameData::SaveProgress();
  Pulse();
}

void StatUpgradeButton::Pulse() {
  if (!attachedButton) return;
  Engine::Node& node = attachedButton->GetNode();
  const Engine::Vector3 pressed = node.LocalScale();
  // A pulse still running is replaced, and the new one ends where the first one began.
  if (!pulse.IsPlaying()) restingScale = pressed;
  pulse.Kill();
  // With `scaleChange` 0.2 and a resting scale of 1, the first press aims at 1.2; another made at
  // 1.1 aims at 1.32, and the button still settles at 1.
  pulse = Engine::Tweens::ScaleTo(node, pressed * (1.0f + scaleChange), scaleChangeDuration)
              .SetLink(*this)
              .OnComplete([this, &node] {
                // Storing the way back in `pulse` lets a press during the shrink find it playing;
                // otherwise the half-shrunk scale would be taken as the resting one.
                pulse = Engine::Tweens::ScaleTo(node, restingScale, scaleChangeDuration).SetLink(*this);
              });
}
