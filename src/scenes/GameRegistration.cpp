/*
 * Gathers the game's start-up registrations into one call. The subsystems add their hooks first,
 * then the level tuning goes in as a load-time hook, and last the two scenes are handed to the
 * engine. The order matters: the tuning must follow the static resets that would overwrite it, so
 * a new subsystem's registration belongs above that hook.
 */
#include "scenes/GameRegistration.h"

#include "ads/Ads.h"
#include "engine/core/Hooks.h"
#include "engine/core/SceneManager.h"
#include "game/digging/DiggingRegistration.h"
#include "game/lighting/LightingRegistration.h"
#include "game/state/GameStateRegistration.h"
#include "input/InputRegistration.h"
#include "player/PlayerRegistration.h"
#include "scenes/ConsoleRegistration.h"
#include "scenes/LevelScene.h"
#include "scenes/MainMenuScene.h"
#include "sdk/rewards/RewardCalendar.h"
#include "services/GameTimeHold.h"
#include "services/analytics/AnalyticsRegistration.h"
#include "services/rategame/RateGame.h"
#include "services/rategame/RateGameManager.h"

namespace Delvon {

void RegisterGame() {
  RegisterGameState();
  RegisterInput();
  RegisterPlayer();
  RegisterDigging();
  RegisterLighting();
  Corvane::Advertisements::Ads::RegisterHooks();
  Services::GameTimeHold::RegisterHooks();
  Services::RegisterPrivacyAndAnalytics();
  Corvane::RateGame::RateGame::RegisterHooks();
  RateGameManager::RegisterHooks();
  Sdk::Rewards::RewardCalendar::RegisterHooks();
  Scenes::RegisterConsole();
  // After the static resets, which put the shared values back to the code's defaults.
  Engine::Hooks::AddLoadTime(&Scenes::ApplyLevelTuning);
  // The builder is passed as a function for the scene manager to call, so this line makes no level
  // nodes itself.
  Engine::SceneManager::Register(Scenes::LevelBuildIndex, Scenes::LevelSceneName,
                                 Scenes::BuildLevelScene);
  Engine::SceneManager::Register(Scenes::MainMenuBuildIndex, Scenes::MainMenuSceneName,
                                 Scenes::BuildMainMenuScene);
}

}  // namespace Delvon
