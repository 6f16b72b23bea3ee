// The game in a browser page: the same start-up as `delvon play` (level assets, the game's
// registration, the random seed), then the browser runs the window's loop (see BrowserPage.h).
// The page's address may carry `seed=S` and `clock=ISO-TIME`, as the command line's options,
// so a run can be repeated, and `autopilot=1`, which lets the autopilot play as `--autopilot`
// does.
#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "BrowserPage.h"
#include "engine/core/Random.h"
#include "engine/io/WallClock.h"
#include "scenes/GameRegistration.h"
#include "scenes/LevelAssets.h"
#include "scenes/LevelScene.h"
#include "scenes/PilotedRun.h"

namespace {

EM_JS(char*, QueryValue, (const char* name), {
  var value = new URLSearchParams(location.search).get(UTF8ToString(name));
  if (value === null) return 0;
  var size = lengthBytesUTF8(value) + 1;
  var text = _malloc(size);
  stringToUTF8(value, text, size);
  return text;
});

std::optional<std::string> Query(const char* name) {
  char* value = QueryValue(name);
  if (!value) return std::nullopt;
  std::string text(value);
  std::free(value);
  return text;
}

bool StartGame() {
  std::string error;
  if (!Delvon::Scenes::LevelAssets::Load(&error)) {
    std::cerr << "delvon: " << error << "\n";
    return false;
  }
  Delvon::RegisterGame();
  if (const auto clock = Query("clock")) {
    if (const auto ticks = Engine::WallClock::ParseIso(*clock)) {
      Engine::WallClock::StartAt(*ticks);
    } else {
      std::cerr << "delvon: the clock '" << *clock << "' is not an ISO date-time\n";
    }
  }
  uint32_t seed = static_cast<uint32_t>(Engine::WallClock::Now());
  if (const auto text = Query("seed")) seed = static_cast<uint32_t>(std::strtoul(text->c_str(), nullptr, 10));
  Engine::Random::InitState(seed);
  return true;
}

}  // namespace

int main() {
  // The assets are packed into the page's file system at /assets.
  setenv("DELVON_ASSETS", "/assets", 1);
  setenv("DELVON_ASSETS_DIR", "/assets", 1);
  Engine::Frontend::Browser::PageOptions page;
  page.firstSceneIndex = Delvon::Scenes::LevelBuildIndex;
  page.start = StartGame;
  if (Query("autopilot") == "1") {
    // The run outlives main.
    static Delvon::Scenes::PilotedRun pilot(false);
    page.host.beforeFrame = [] { pilot.BeforeFrame(); };
    page.host.afterFrame = [] { pilot.AfterFrame(); };
  }
  Engine::Frontend::Browser::Run(std::move(page));
  return 0;
}
