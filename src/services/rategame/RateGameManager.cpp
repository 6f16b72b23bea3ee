/*
 * Makes one decision per component start and pairs the time hold with its release. holdsTime lets
 * closing and removal both call ReleaseTime, while only the first call after a hold reaches
 * GameTimeHold.
 */
#include "services/rategame/RateGameManager.h"

#include "engine/core/Hooks.h"
#include "engine/core/Log.h"
#include "services/GameTimeHold.h"
#include "services/rategame/RateGame.h"

using Corvane::RateGame::RateGame;
using Delvon::Services::GameTimeHold;

void RateGameManager::RegisterHooks() { Engine::Hooks::AddStaticReset(&RateGameManager::ResetStaticState); }

void RateGameManager::OnCreated() {
  closed = RateGame::PopUpClosed().Subscribe([this] { ReleaseTime(); });
}

void RateGameManager::OnStart() { StartTask(DecideOnPopUp()); }

void RateGameManager::OnRemoved() {
  closed.Reset();
  ReleaseTime();
}

void RateGameManager::ReleaseTime() {
  if (!holdsTime) return;
  holdsTime = false;
  GameTimeHold::Release(TimeHolder);
}

Engine::FrameTask RateGameManager::DecideOnPopUp() {
  if (RateGame::HasGameBeenRated()) co_return;
  while (!RateGame::IsPopUpReady()) co_await Engine::NextFrame{};
  // With levelInterval 2, successive starts find 0, 1 and 2: two are counted, the third shows the
  // pop-up.
  if (levelsPlayedThisSession < levelInterval) {
    ++levelsPlayedThisSession;
    co_return;
  }
  Engine::Log::Info("Show POP");
  levelsPlayedThisSession = 0;
  RateGame::ShowPopUp();
  GameTimeHold::Hold(TimeHolder);
  holdsTime = true;
}
