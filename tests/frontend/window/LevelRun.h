#pragma once
// The level in a window as `delvon play --autopilot --seed 3 --clock 2026-06-01T10:00:00` plays
// it (or with another seed), in this process, so a test can look at the renderer between frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdint>
#include <functional>
#include <string>

#include "WindowTesting.h"
#include "engine/core/Random.h"
#include "engine/io/WallClock.h"
#include "frontend/WindowHost.h"
#include "scenes/AutoplaySession.h"
#include "scenes/GameRegistration.h"
#include "scenes/LevelAssets.h"

namespace LevelRun {

// Runs `frames` autopiloted frames of the level, writes the last one to `screenshot`, and calls
// `afterFrame` with the host and the frame's number (1 on) after each. Returns the run's status.
inline int Play(const std::filesystem::path& folder, int frames, Engine::Frontend::WindowHostOptions options,
                const std::function<void(const Engine::Frontend::WindowHost&, int)>& afterFrame = {},
                uint32_t seed = 3) {
  std::string error;
  EXPECT_TRUE(Delvon::Scenes::LevelAssets::Load(&error)) << error;
  Delvon::RegisterGame();
  Engine::Random::InitState(seed);
  Engine::WallClock::StartAt(*Engine::WallClock::ParseIso("2026-06-01T10:00:00"));
  Delvon::Scenes::AutoplaySession pilot;
  Engine::Frontend::WindowHost* running = nullptr;
  int frame = 0;
  options.dataFolder = folder / "data";
  options.assets = std::filesystem::path(DELVON_SOURCE_ASSETS);
  options.screenshot = folder / "shot.png";
  options.frames = frames;
  options.beforeFrame = [&] {
    if (frame == 0) pilot.Attach();
    pilot.BeforeFrame();
  };
  options.afterFrame = [&] {
    pilot.AfterFrame();
    ++frame;
    if (afterFrame && running) afterFrame(*running, frame);
  };
  Engine::Frontend::WindowHost host(std::move(options));
  running = &host;
  return host.Run(0);
}

// How many pixels of two pictures of one size differ (-1 when either is missing or they differ
// in size).
inline int DifferingPixels(const std::filesystem::path& a, const std::filesystem::path& b) {
  WindowTesting::Png first(a), second(b);
  if (!first.Loaded() || !second.Loaded() || first.Width() != second.Width() || first.Height() != second.Height())
    return -1;
  int differing = 0;
  for (int y = 0; y < first.Height(); ++y)
    for (int x = 0; x < first.Width(); ++x) {
      const WindowTesting::Rgb p = first.At(x, y), q = second.At(x, y);
      differing += (p.r != q.r || p.g != q.g || p.b != q.b) ? 1 : 0;
    }
  return differing;
}

}  // namespace LevelRun
