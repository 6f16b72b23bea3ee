#pragma once
// The game's loop in a browser page, where the browser owns the loop and calls us once a frame.
//
// - The data folder is mounted on the browser's IndexedDB storage and what it stored is loaded
//   before the game starts; from then on every frame (or pause, or quit) that wrote a file
//   stores the folder in the background, one store at a time (a write during a store is stored
//   right after it).
// - The window is opened at the page's size; the canvas fills the page and follows it.
// - The page going hidden pauses the app at once (the browser calls no frame while it is
//   hidden, so the pause cannot wait for the next one): records are saved and stored. Showing
//   again resumes it. Focus comes and goes with the page's focus, through SDL.
// - The page can read how the run goes from `Module.delvon`: `state` ("loading", "running",
//   "over", "failed"), `frames`, `firstFrameAt` (ms since the page started loading), `tickMs`
//   (the cost of the latest frames, up to 600) and `intervalMs` (the time between them),
//   `loaded` (the stored files as they were loaded, by name), `stores` and `storeErrors`.
#include <filesystem>
#include <functional>

#include "frontend/WindowHost.h"

namespace Engine::Frontend::Browser {

struct PageOptions {
  WindowHostOptions host;  // the window's size is the page's; the data folder is `dataFolder`
  std::filesystem::path dataFolder = "/data";
  int firstSceneIndex = 0;
  // The game's start-up, once the data folder is loaded; false (having logged why) ends the run.
  std::function<bool()> start;
};

// Starts loading and hands the loop to the browser; returns at once. The run lives on after
// main returns, until the game quits.
void Run(PageOptions options);

}  // namespace Engine::Frontend::Browser
