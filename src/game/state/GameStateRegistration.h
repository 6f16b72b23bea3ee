#pragma once
// Start-up registration of the game-state managers (wallet, energy, digging power, island stage,
// offline reward): their static resets and their load-time `Initialize()`, and the save at every
// scene unload. The app and tests call it once before starting the host; calling it again
// changes nothing.
namespace Delvon {

void RegisterGameState();

}  // namespace Delvon
