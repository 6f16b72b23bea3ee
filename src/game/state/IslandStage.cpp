/*
 * Keeps the stage in one static record that `Initialize` loads and `OnAllTreasureCollected`
 * raises.
 */
#include "game/state/IslandStage.h"

#include "engine/core/Hooks.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "game/state/PersistentManager.h"

IslandStage::SaveData IslandStage::data{};

void IslandStage::RegisterHooks() {
  Engine::Hooks::AddStaticReset(&IslandStage::ResetStaticState);
  Engine::Hooks::AddLoadTime(&IslandStage::Initialize);
}

void IslandStage::ResetStaticState() {
  data = SaveData{};
  initialized = false;
}

void IslandStage::Initialize() {
  if (initialized) return;
  Delvon::CreatePersistentManagerNode<IslandStage>(NodeName);
  Delvon::LoadSavedRecord(SaveKey, data);
  initialized = true;
}

int IslandStage::GetStage() { return data.Stage; }

void IslandStage::OnAllTreasureCollected(int count) {
  Engine::Log::Info("COUNT {0}", count);
  // Each call with 0 counts, so two in a row raise the stage twice. The sum is made in double so
  // that the largest int stays put instead of overflowing.
  if (count == 0) data.Stage = Engine::Mathf::SaturateToInt(static_cast<double>(data.Stage) + 1);
}
