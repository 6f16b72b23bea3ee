/*
 * Keeps digging power, upgrade price and island level in one static record, which the getters read
 * and the upgrades change in place. Initialize loads the saved record over the defaults, and
 * changes stay in memory until SaveRecord writes the whole record.
 */
#include "game/state/DiggingLevelProgress.h"

#include <algorithm>

#include "engine/core/Hooks.h"
#include "engine/io/SaveStore.h"
#include "engine/math/Mathf.h"
#include "game/state/PersistentManager.h"

namespace Delvon::Digging {

DiggingLevelProgress::SaveData DiggingLevelProgress::data{};

void DiggingLevelProgress::RegisterHooks() {
  Engine::Hooks::AddStaticReset(&DiggingLevelProgress::ResetStaticState);
  Engine::Hooks::AddLoadTime(&DiggingLevelProgress::Initialize);
}

void DiggingLevelProgress::ResetStaticState() {
  data = SaveData{};
  // Lets Initialize run again; with the flag still set it would return early and leave the
  // defaults in use.
  initialized = false;
}

void DiggingLevelProgress::Initialize() {
  if (initialized) return;
  CreatePersistentManagerNode<DiggingLevelProgress>(NodeName);
  LoadSavedRecord(SaveKey, data);
  initialized = true;
}

float DiggingLevelProgress::CurrentDiggingPower() { return data.Power; }
int DiggingLevelProgress::GetDiggingPowerLevel() { return data.PowerLevel; }
int DiggingLevelProgress::GetDiggingPowerLevelUpCost() { return data.PowerLevelCost; }

void DiggingLevelProgress::UpgradeDiggingPower() {
  data.Power = std::min(data.Power + powerPerUpgrade, MaxPower);
  // Added in double because an int sum could overflow before it is clamped; the first upgrade
  // takes the price from 150 to 300.
  data.PowerLevelCost = Engine::Mathf::SaturateToInt(static_cast<double>(data.PowerLevelCost) + powerCostIncrease);
  data.PowerLevel = Engine::Mathf::SaturateToInt(static_cast<double>(data.PowerLevel) + 1);
}

int DiggingLevelProgress::CurrentDiggingLevel() { return data.Level; }
void DiggingLevelProgress::NextDiggingLevel() {
  data.Level = Engine::Mathf::SaturateToInt(static_cast<double>(data.Level) + 1);
}

void DiggingLevelProgress::SaveRecord() { Engine::SaveStore::Save(SaveKey, data); }

}  // namespace Delvon::Digging
