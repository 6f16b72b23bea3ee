#pragma once
// `delvon play --headless`: the real game without a window, the autopilot's finger on the
// joystick, one JSON line per finished level on stdout. When a level ends the next one is a new
// load of "Level". At the end the app goes to the background and quits, so the records are
// saved.
#include <cstdint>
#include <optional>
#include <string>

namespace Delvon::App {

struct HeadlessPlayOptions {
  int levels = 1;
  int fps = 60;
  std::optional<uint32_t> seed;      // the global random source's seed
  std::optional<int64_t> clockTicks;  // the wall clock's start, then advancing with the frames
  std::string dataDir;                // empty: the user data folder
};

int RunHeadlessPlay(const HeadlessPlayOptions& options);

}  // namespace Delvon::App
