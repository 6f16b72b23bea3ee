#pragma once
// Registers the player folder's start-up hooks: the reset of PlayerMovement's shared speeds and
// IsCloseToTreasure at every app start. The app and tests call it before starting the runtime;
// calling it again is harmless.
namespace Delvon {

void RegisterPlayer();

}  // namespace Delvon
