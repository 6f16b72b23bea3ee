/*
 * Registers a static function, so no PlayerMovement instance has to exist.
 */
#include "player/PlayerRegistration.h"

#include "engine/core/Hooks.h"
#include "player/PlayerMovement.h"

namespace Delvon {

void RegisterPlayer() {
  Engine::Hooks::AddStaticReset(&Corvane::Players::PlayerMovement::ResetSharedState);
}

}  // namespace Delvon
