/*
 * Hooks up each manager's static reset and load-time start; no saved record is read here, only
 * later when the load-time hooks run `Initialize()`.
 */
#include "game/state/GameStateRegistration.h"

#include "game/state/DiggingLevelProgress.h"
#include "game/state/EnergyLevel.h"
#include "game/state/IslandSeed.h"
#include "game/state/IslandStage.h"
#include "game/state/OfflineReward.h"
#include "game/state/PlayerTreasure.h"
#include "game/state/SaveMoments.h"

namespace Delvon {

void RegisterGameState() {
  GameData::PlayerTreasure::RegisterHooks();
  ::EnergyLevel::RegisterHooks();
  Digging::DiggingLevelProgress::RegisterHooks();
  ::IslandStage::RegisterHooks();
  GameData::IslandSeed::RegisterHooks();
  ::OfflineReward::RegisterHooks();
  // The managers' own components save on focus loss, pause, quit and removal; a scene change
  // triggers none of these for persistent nodes.
  GameData::RegisterSaveMoments();
}

}  // namespace Delvon
