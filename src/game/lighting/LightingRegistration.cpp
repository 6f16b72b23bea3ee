/*
 * Hands the app-start hooks the function that resets the shared day and night state.
 */
#include "game/lighting/LightingRegistration.h"

#include "engine/core/Hooks.h"
#include "game/lighting/DayTimeLighting.h"

namespace Delvon {

void RegisterLighting() { Engine::Hooks::AddStaticReset(&DayTimeLighting::ResetSharedState); }

}  // namespace Delvon
