#pragma once
// Registers the input folder's start-up hooks: the reset of the joystick's shared values at
// every app start. The app and tests call it before starting the runtime; calling it again is
// harmless.
namespace Delvon {

void RegisterInput();

}  // namespace Delvon
