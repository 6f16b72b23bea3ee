// What the tuning console adds to the game-logic frame of the real Level, headless (no
// rendering): frames with the console hidden, and shown on each of its tabs (its GUI passes,
// layout and repaint, drawing every control of the tab).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "devconsole/DevelopmentConsole.h"
#include "devconsole/DevelopmentConsoleGui.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/host/HeadlessHost.h"
#include "engine/io/WallClock.h"
#include "scenes/GameRegistration.h"
#include "scenes/LevelAssets.h"

namespace {

using Corvane::Development::Console::DevelopmentConsole;
using Corvane::Development::Console::DevelopmentConsoleGui;

// range(0): -1 hidden, else the tab shown.
void ConsoleFrame(benchmark::State& state) {
  std::string error;
  if (!Delvon::Scenes::LevelAssets::Load(&error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  Delvon::RegisterGame();
  Engine::Random::InitState(1);
  Engine::WallClock::SetSource([] { return *Engine::WallClock::ParseIso("2026-06-01T10:00:00"); });
  const auto folder = std::filesystem::temp_directory_path() / "delvon-bench-console";
  std::filesystem::remove_all(folder);
  {
    Engine::LogCapture quiet;
    Engine::HeadlessHost host({.dataFolder = folder});
    host.Start();
    const auto tab = static_cast<int>(state.range(0));
    if (tab >= 0) {
      DevelopmentConsole::SetActive(true);
      if (auto* view = Engine::FindComponent<DevelopmentConsoleGui>()) view->currentTabIndex = tab;
    }
    host.Frames(120);
    for (auto _ : state) host.Frame();
    host.Quit();
  }
  std::filesystem::remove_all(folder);
  Engine::WallClock::ResetSource();
}
BENCHMARK(ConsoleFrame)->Arg(-1)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
