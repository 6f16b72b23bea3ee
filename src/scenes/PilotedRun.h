#pragma once
// The autopilot over a run in a window (the desktop's `--autopilot`, the page's `autopilot=1`):
// it plays the main menu first when the run starts there, then steers each level from its first
// frame, plays its end screen and continues to the next island, steered once it is there. The
// window calls it before and after each frame.
#include "scenes/AutoplaySession.h"
#include "scenes/MenuPilot.h"

namespace Delvon::Scenes {

class PilotedRun {
 public:
  explicit PilotedRun(bool fromMenu);
  void BeforeFrame();
  void AfterFrame();

 private:
  MenuPilot menu;
  AutoplaySession session;
  bool inMenu;
  bool steering = false, reloading = false;
};

}  // namespace Delvon::Scenes
