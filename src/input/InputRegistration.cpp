/*
 * Adds the joystick's static reset to the engine's start-up hooks.
 */
#include "input/InputRegistration.h"

#include "engine/core/Hooks.h"
#include "input/JoystickMovement.h"

namespace Delvon {

void RegisterInput() { Engine::Hooks::AddStaticReset(&JoystickMovement::ResetStaticState); }

}  // namespace Delvon
