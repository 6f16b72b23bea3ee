/*
 * Binds the command line of `play` to a PlayOptions and then turns the filled struct into a run.
 * AddPlayCommand stores references to the struct's fields, so it has to outlive parsing, and its
 * checks, `needs` and `excludes` settle which values and combinations get through. RunPlay relies
 * on that and does not report bad values again. It hands a headless run over whole to
 * RunHeadlessPlay; otherwise it loads the assets, registers the game, sets the clock and the
 * random seed, in that order, and then blocks in the window host until the run ends.
 */
#include "app/PlayCommand.h"

#include "app/CommandLine.h"
#include "app/HeadlessPlay.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <optional>
#include <utility>

#include "devconsole/DevelopmentConsole.h"
#include "engine/core/Hooks.h"
#include "engine/core/Random.h"
#include "engine/io/WallClock.h"
#include "frontend/WindowHost.h"
#include "scenes/GameRegistration.h"
#include "scenes/LevelAssets.h"
#include "scenes/LevelScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/PilotedRun.h"
#include "scenes/SimulatedAds.h"

namespace Delvon::App {
namespace {

// "WxH" with each side from 200 to 8192 pixels.
std::optional<std::pair<int, int>> ParseSize(const std::string& text) {
  int width = 0, height = 0;
  char x = 0, rest = 0;
  // The fourth conversion catches trailing text: "390x844" converts three fields and passes,
  // "390x844px" converts four and "390x" two, so both are refused.
  if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &rest) != 3 || x != 'x') return std::nullopt;
  // Both limits are inclusive. A negative side such as "-390x844" scans as a number and is refused
  // here.
  if (width < 200 || height < 200 || width > 8192 || height > 8192) return std::nullopt;
  return std::make_pair(width, height);
}

}  // namespace

CLI::App* AddPlayCommand(CLI::App& app, PlayOptions& options) {
  CLI::App* play = app.add_subcommand("play", "Play in a window (the default command)");
  // Options that `play` does not know are passed up to the parent app, so app-wide options may
  // also follow the subcommand's name.
  play->fallthrough();
  CLI::Option* screenshot = play->add_option("--screenshot", options.screenshot,
                                             "Render some frames, write the last as a PNG and quit")
                                ->type_name("FILE")
                                ->check(NotBlank());
  play->add_option("--frames", options.frames, "Frames rendered before the screenshot (default 120)")
      ->type_name("N")
      ->check(CLI::Range(1, 1000000))
      ->needs(screenshot);
  CLI::Option* autopilot =
      play->add_flag("--autopilot", options.autopilot,
                     "A scripted finger plays: it walks to the nearest spot and lets go to dig");
  CLI::Option* size =
      play->add_option("--size", options.size, "Window size in pixels, e.g. 390x844 (default 1280x720)")
          ->type_name("WxH")
          ->check(CLI::Validator(
              [](std::string& text) {
                // CLI11 takes an empty string as valid and other text as the error message. The
                // option keeps its text, which RunPlay parses again.
                return ParseSize(text) ? std::string() : "not a size like 1280x720 (200 to 8192 each)";
              },
              ""));
  CLI::Option* headless =
      play->add_flag("--headless", options.headless,
                     "No window: the autopilot plays, one JSON line per finished level on stdout");
  // An exclusion works both ways in CLI11, whichever option comes first on the line. RunPlay's
  // headless branch does not pass these three on.
  headless->excludes(screenshot)->excludes(autopilot)->excludes(size);
  play->add_flag("--open-console", options.openConsole,
                 "Show the tuning console from the first frame (F2, or three fingers held, toggle it)")
      ->excludes(headless);
  play->add_option("--levels", options.levels, "Levels to play headless (default 1)")
      ->type_name("N")
      ->check(CLI::Range(1, 100000))
      ->needs(headless);
  CLI::Option* chaos = play->add_flag("--chaos", options.chaos,
                                      "Headless soak: seeded random input, focus, pause, reloads and "
                                      "restarts; every frame checked")
                            ->needs(headless);
  // A chaos run branches off before RunHeadlessPlay looks at `fromMenu`, so the two are refused
  // together instead of the flag being ignored.
  play->add_flag("--from-menu", options.fromMenu,
                 "Start in the main menu; the autopilot claims the daily reward on offer and presses Play")
      ->excludes(chaos);
  play->add_option("--fps", options.fps, "Frames per second of game time, headless (default 60)")
      ->type_name("F")
      ->check(CLI::Range(1, 1000))
      ->needs(headless);
  CLI::Option* ads = play->add_flag(
      "--ads", options.ads,
      "Show ads from the simulated ad network (the game itself installs no ad provider)");
  play->add_option("--ads-fill-rate", options.adsFillRate, "Share of ad loads that fill, 0 to 1 (default 1)")
      ->type_name("P")
      ->check(CLI::Range(0.0, 1.0))
      ->needs(ads);
  play->add_option("--ads-latency-ms", options.adsLatencyMs, "Milliseconds an ad load takes (default 800)")
      ->type_name("MS")
      ->check(CLI::Range(0, 600000))
      ->needs(ads);
  // Has no default: the optional stays empty when the option is absent, which keeps `--seed 0`
  // distinct from no seed.
  play->add_option("--seed", options.seed, "Seed of the game's random numbers")->type_name("S");
  play->add_option("--clock", options.clock,
                   "Start the wall clock at this local time, e.g. 2026-06-01T10:00:00")
      ->type_name("ISO-TIME")
      ->check(CLI::Validator(
          [](std::string& text) {
            // RunPlay dereferences the parse of this same text without a test, so this check must
            // stay as strict as that parse.
            return Engine::WallClock::ParseIso(text) ? std::string()
                                                     : "not a date-time like 2026-06-01T10:00:00";
          },
          ""));
  return play;
}

int RunPlay(const PlayOptions& options, const std::string& dataDir) {
  // Branches off before any set-up, because RunHeadlessPlay loads the assets and registers the
  // game itself.
  if (options.headless) {
    HeadlessPlayOptions headless;
    headless.levels = options.levels;
    headless.fps = options.fps;
    headless.chaos = options.chaos;
    headless.seed = options.seed;
    // Left unset without `--clock`, so that a chaos run can fall back to ChaosClockStart.
    if (!options.clock.empty()) headless.clockTicks = Engine::WallClock::ParseIso(options.clock);
    headless.dataDir = dataDir;
    headless.fromMenu = options.fromMenu;
    headless.ads = options.ads;
    headless.adsFillRate = options.adsFillRate;
    headless.adsLatencyMs = options.adsLatencyMs;
    return RunHeadlessPlay(headless);
  }
  std::string error;
  if (!Scenes::LevelAssets::Load(&error)) {
    std::cerr << "delvon: " << error << "\n";
    return 1;
  }
  // The window is where a designer tunes: a saved level.json plays from the next level start.
  Scenes::LevelAssets::WatchFile(true);
  RegisterGame();
  // Without `--seed` the ad network still gets the fixed seed 1, while the game's own seed comes
  // from the clock.
  if (options.ads)
    Scenes::UseSimulatedAds({.fillRate = options.adsFillRate,
                             .latencyMs = options.adsLatencyMs,
                             .seed = options.seed.value_or(1)});
  // After the console's own after-load hook, so the console exists when it is shown.
  if (options.openConsole)
    Engine::Hooks::AddAfterLoad([] { Corvane::Development::Console::DevelopmentConsole::SetActive(true); });
  // Has to come before the seeding below, which reads this clock when no seed was given.
  if (!options.clock.empty()) Engine::WallClock::StartAt(*Engine::WallClock::ParseIso(options.clock));
  Engine::Random::InitState(options.seed ? *options.seed
                                         : static_cast<uint32_t>(Engine::WallClock::Now()));
  Engine::Frontend::WindowHostOptions host;
  if (!dataDir.empty()) host.dataFolder = dataDir;
  // An empty size does not parse, so the host options keep their own width and height.
  if (const auto size = ParseSize(options.size)) {
    host.window.width = size->first;
    host.window.height = size->second;
  }
  if (!options.screenshot.empty()) {
    host.screenshot = options.screenshot;
    host.frames = options.frames;
  }
  // Declared at function level because the callbacks hold it by reference and are called while the
  // host runs. Without `--autopilot` no callback is set and it stays idle.
  Scenes::PilotedRun pilot(options.fromMenu);
  if (options.autopilot) {
    host.beforeFrame = [&pilot] { pilot.BeforeFrame(); };
    host.afterFrame = [&pilot] { pilot.AfterFrame(); };
  }
  const int status = Engine::Frontend::WindowHost(std::move(host))
                         .Run(options.fromMenu ? Scenes::MainMenuBuildIndex : Scenes::LevelBuildIndex);
  // The status is held in a variable so that the ads can be dropped after the run and before
  // returning, whatever the outcome.
  Scenes::DropSimulatedAds();
  return status;
}

}  // namespace Delvon::App
