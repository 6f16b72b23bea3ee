/*
 * Holds the energy in one static record changed through static calls, while the component instance
 * only reacts to engine events. Spending, percentage changes, refills and upgrades all end in
 * `SetEnergy`, which stores the value and picks the event to fire.
 */
#include "game/state/EnergyLevel.h"

#include "engine/core/Hooks.h"
#include "engine/core/SceneManager.h"
#include "engine/io/SaveStore.h"
#include "engine/math/Mathf.h"
#include "game/state/PersistentManager.h"

EnergyLevel::SaveData EnergyLevel::data{};

void EnergyLevel::RegisterHooks() {
  Engine::Hooks::AddStaticReset(&EnergyLevel::ResetStaticState);
  Engine::Hooks::AddLoadTime(&EnergyLevel::Initialize);
}

void EnergyLevel::ResetStaticState() {
  data = SaveData{};
  initialized = false;
}

void EnergyLevel::Initialize() {
  if (initialized) return;
  Delvon::CreatePersistentManagerNode<EnergyLevel>(NodeName);
  Delvon::LoadSavedRecord(SaveKey, data);
  // Filled again after the load, because the fill at node creation used the default level: a saved
  // level 2 gives 400 here, not 200.
  FillEnergy();
  initialized = true;
}

float EnergyLevel::MaxEnergy() { return startingEnergy + energyPerLevel * static_cast<float>(data.EnergyLevel); }
float EnergyLevel::CurrentEnergy() { return data.Energy; }
int EnergyLevel::CurrentEnergyLevel() { return data.EnergyLevel; }
int EnergyLevel::EnergyLevelCost() { return data.EnergyLevelCost; }

void EnergyLevel::ConsumeEnergy(float reduction) { SetEnergy(Engine::Mathf::Max(data.Energy + reduction, 0.0f)); }

void EnergyLevel::ChangeEnergyByPercentage(float percentage) {
  SetEnergy(Engine::Mathf::Max(data.Energy + MaxEnergy() * percentage, 0.0f));
}

void EnergyLevel::FillEnergy() { SetEnergy(MaxEnergy()); }

void EnergyLevel::UpgradeEnergy() {
  data.EnergyLevel = Engine::Mathf::SaturateToInt(static_cast<double>(data.EnergyLevel) + 1);
  // The level is raised first so that the refill sees the new maximum: going from level 0 to 1
  // fills to 300.
  FillEnergy();
  data.EnergyLevelCost = Engine::Mathf::SaturateToInt(static_cast<double>(data.EnergyLevelCost) + levelCostIncrease);
}

void EnergyLevel::SetEnergy(float value) {
  // Read before the write, since only the old value tells a recovery from an ordinary change.
  const bool wasSpent = data.Energy <= 0;
  data.Energy = value;
  if (data.Energy <= 0) {
    if (OutOfEnergy.HasSubscribers()) OutOfEnergy.Invoke();
  } else if (wasSpent && EnergyRestored.HasSubscribers()) {
    EnergyRestored.Invoke();
  }
}

void EnergyLevel::SaveRecord() { Engine::SaveStore::Save(SaveKey, data); }

void EnergyLevel::OnCreated() { FillEnergy(); }

void EnergyLevel::OnStart() {
  sceneUnloaded = Engine::SceneManager::SceneUnloaded().Subscribe([](const Engine::SceneInfo&) { FillEnergy(); });
}

void EnergyLevel::OnRemoved() {
  sceneUnloaded.Reset();
  // This override replaces the base handler, which does the save at removal, so it has to be
  // called here.
  SavedManagerComponent::OnRemoved();
}
