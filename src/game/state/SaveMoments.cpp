/*
 * Ties one write of all the progress records to scene unloads. The load-time hook subscribes a
 * handler that runs the full save, and the static reset drops that subscription again.
 */
#include "game/state/SaveMoments.h"

#include "engine/core/Event.h"
#include "engine/core/Hooks.h"
#include "engine/core/SceneManager.h"
#include "engine/io/PreferencesStore.h"
#include "game/state/DiggingLevelProgress.h"
#include "game/state/EnergyLevel.h"
#include "game/state/IslandSeed.h"
#include "game/state/OfflineReward.h"
#include "game/state/PlayerTreasure.h"

namespace Delvon::GameData {
namespace {

// Held in a function-local static, built on first use, so a hook can reach it whatever order the
// program's other statics are initialised in.
Engine::Subscription& SceneUnloadSave() {
  static Engine::Subscription subscription;
  return subscription;
}

void SaveAtSceneUnloads() {
  SceneUnloadSave() =
      Engine::SceneManager::SceneUnloaded().Subscribe([](const Engine::SceneInfo&) { SaveProgress(); });
}

void StopSaving() { SceneUnloadSave().Reset(); }

}  // namespace

void SaveProgress() {
  PlayerTreasure::SaveRecord();
  ::EnergyLevel::SaveRecord();
  Digging::DiggingLevelProgress::SaveRecord();
  ::OfflineReward::SaveRecord();
  IslandSeed::SaveRecord();
  Engine::PreferencesStore::Flush();
}

void RegisterSaveMoments() {
  Engine::Hooks::AddStaticReset(&StopSaving);
  Engine::Hooks::AddLoadTime(&SaveAtSceneUnloads);
}

}  // namespace Delvon::GameData
