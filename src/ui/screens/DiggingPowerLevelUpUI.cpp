#include "ui/screens/DiggingPowerLevelUpUI.h"

#include <cstdint>
#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/TextLabel.h"
#include "engine/math/Format.h"
#include "game/state/DiggingLevelProgress.h"
#include "game/state/PlayerTreasure.h"
#include "game/state/SaveMoments.h"
#include "ui/screens/StatUpgradeButton.h"

namespace Delvon::Digging {
namespace {

// A label re-parses its text on every assignment: only a new text is written.
void Show(Engine::TextLabel* label, const std::string& text) {
  if (label && label->text != text) label->text = text;
}

}  // namespace

void DiggingPowerLevelUpUI::OnStart() {
  if (attachedButton) click = attachedButton->onClick.Subscribe([this] { LevelUp(); });
  RefreshElements();
}

void DiggingPowerLevelUpUI::OnRemoved() { click.Reset(); }

void DiggingPowerLevelUpUI::RefreshElements() {
  const int cost = DiggingLevelProgress::GetDiggingPowerLevelUpCost();
  // The level stops at the largest int; shown from 1, it is counted in 64 bits.
  Show(levelNumber, Engine::ToText(std::int64_t{DiggingLevelProgress::GetDiggingPowerLevel()} + 1));
  if (attachedButton) attachedButton->interactable = GameData::PlayerTreasure::GetCoinCount() >= cost;
  Show(costText, Engine::Format("${0}", cost));
}

void DiggingPowerLevelUpUI::LevelUp() {
  if (GameData::PlayerTreasure::SubstractCoins(DiggingLevelProgress::GetDiggingPowerLevelUpCost())) {
    DiggingLevelProgress::UpgradeDiggingPower();
    StatUpgradeButton::refreshAll.Invoke();
    GameData::SaveProgress();
  }
  RefreshElements();
}

}  // namespace Delvon::Digging
