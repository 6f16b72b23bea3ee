#pragma once
// Everything the game registers with the engine before the app starts: the start-up and
// static-reset hooks of every subsystem and the scenes in build order ("Level" = 0,
// "MainMenu" = 1). Safe to call more than once.
namespace Delvon {

void RegisterGame();

}  // namespace Delvon
