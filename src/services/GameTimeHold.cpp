/*
 * Keeps a list of distinct holder names and drives the engine's time scale from it, stopping time
 * on a hold and restarting it when the last name leaves.
 */
#include "services/GameTimeHold.h"

#include <algorithm>

#include "engine/core/Hooks.h"
#include "engine/core/Time.h"

namespace Delvon::Services {

bool GameTimeHold::IsHeldBy(std::string_view holder) {
  return std::find(holders.begin(), holders.end(), holder) != holders.end();
}

void GameTimeHold::Hold(std::string_view holder) {
  if (!IsHeldBy(holder)) holders.emplace_back(holder);
  Engine::Time::SetTimeScale(0.0f);
}

void GameTimeHold::Release(std::string_view holder) {
  const auto found = std::find(holders.begin(), holders.end(), holder);
  // Without this return, releasing an unknown name while nothing is held would overwrite the
  // current time scale with 1.
  if (found == holders.end()) return;
  holders.erase(found);
  if (holders.empty()) Engine::Time::SetTimeScale(1.0f);
}

void GameTimeHold::RegisterHooks() { Engine::Hooks::AddStaticReset(&GameTimeHold::ResetStaticState); }

}  // namespace Delvon::Services
