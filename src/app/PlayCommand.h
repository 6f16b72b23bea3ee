#pragma once
// `delvon play`: the game in a window, and `--screenshot` pictures of it (with `--autopilot` the
// scripted finger of the headless autoplay plays, so a picture can show a dig in progress);
// `--headless` plays the same game without a window (see HeadlessPlay.h), `--chaos` soaks it with
// random input and app events. `--open-console` shows the tuning console from the first frame.
#include <cstdint>
#include <optional>
#include <string>

namespace CLI {
class App;
}  // namespace CLI

namespace Delvon::App {

struct PlayOptions {
  std::string screenshot;  // empty: play until the window closes
  int frames = 120;        // with a screenshot: frames rendered before the picture
  bool autopilot = false;  // a scripted finger plays (the headless autoplay's)
  std::string size;        // the window's size as WxH; empty: 1280x720
  std::optional<uint32_t> seed;
  std::string clock;  // ISO date-time the wall clock starts at (then advancing with the game)
  bool headless = false;  // no window: autoplay `levels` levels at `fps` frames per game second
  int levels = 1;
  int fps = 60;
  bool chaos = false;  // headless: seeded random input and app events, invariants checked
  bool fromMenu = false;  // start in the main menu (the autopilot claims the daily reward, presses Play)
  // Ads from the simulated network: the three providers installed at start-up, ads switched on.
  bool ads = false;
  double adsFillRate = 1.0;  // share of ad loads that fill
  int adsLatencyMs = 800;    // how long an ad load takes
  bool openConsole = false;  // the tuning console is shown from the first frame (F2 toggles it)
};

// Adds the `play` subcommand to `app`; its options fill `options` when parsed.
CLI::App* AddPlayCommand(CLI::App& app, PlayOptions& options);

// Loads the level assets, registers the game and runs it in a window, first scene "Level"
// ("MainMenu" with `fromMenu`).
// `dataDir` empty: SDL's preference folder. Returns the exit status.
int RunPlay(const PlayOptions& options, const std::string& dataDir);

}  // namespace Delvon::App
