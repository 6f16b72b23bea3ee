#pragma once
// `delvon play --headless`: the real game without a window, the autopilot's finger on the
// joystick, one JSON line per finished level on stdout. When a level ends the next one is a new
// load of "Level". At the end the app goes to the background and quits, so the records are
// saved. With `chaos` the levels are played by Scenes::ChaosSession (random input and app
// events, invariants checked after every frame); a broken invariant prints the seed, the level,
// the frame and the invariant.
//
// Exit status: 0 when every level line and every record reached its file; 1, with one line of
// its own on stderr, when a level line could not be written (the run then stops playing and
// leaves, still saving), a record write failed (the log names the file), a level got stuck or
// an invariant broke.
#include <cstdint>
#include <optional>
#include <string>

namespace Delvon::App {

struct HeadlessPlayOptions {
  int levels = 1;
  int fps = 60;
  // Ads from the simulated network (play --ads): see scenes/SimulatedAds.h.
  bool ads = false;
  double adsFillRate = 1.0;
  int adsLatencyMs = 800;
  std::optional<uint32_t> seed;      // the global random source's seed
  std::optional<int64_t> clockTicks;  // the wall clock's start, then advancing with the frames
  std::string dataDir;                // empty: the user data folder
  // Starts in the main menu: the menu's pilot claims the daily reward on offer and presses Play
  // (the first level's line then carries what the calendar paid).
  bool fromMenu = false;
  // Chaos soak. The seed, drawn and printed on stderr ("seed S") when not given, seeds both the
  // game and the chaos; without clockTicks the clock starts at ChaosClockStart, so a seed
  // repeats a run.
  bool chaos = false;
};

inline constexpr const char* ChaosClockStart = "2026-01-01T00:00:00";

int RunHeadlessPlay(const HeadlessPlayOptions& options);

}  // namespace Delvon::App
