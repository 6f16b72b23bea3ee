#pragma once
// Plays the main menu as a player does before a level, tapping its buttons through the event
// system: on a first start it accepts the privacy gate; once the daily-reward calendar has set
// itself up it claims the prize on offer (Claim, then OK on the prize shown), closes the
// calendar when it stays open with nothing to claim, and presses Play. Headless play with
// --from-menu and the window's autopilot run it first.
#include "engine/core/Ref.h"
#include "scenes/TapFinger.h"

namespace Engine {
class HeadlessHost;
}

namespace Delvon::Scenes {

class MenuPilot {
 public:
  // Call before each frame: queues the finger's touches for the coming frame.
  void BeforeFrame();
  // Call after each frame; true once Play has loaded the level (attach a session to it then).
  bool AfterFrame() const;
  // Coins the calendar paid while the menu was played.
  int Claimed() const { return claimed; }

  // Plays the menu on `host` until the level has loaded (at most `maxFrames`); false when it
  // did not.
  bool Play(Engine::HeadlessHost& host, int maxFrames);

  // Frames given to the calendar to set itself up (counted from the gate's acceptance) before
  // Play is pressed without it.
  static constexpr int MaxFramesForCalendar = 120;

 private:
  TapFinger finger{13};
  int frames = 0;
  int coinsBeforeClaim = 0;
  bool claimTapped = false;
  bool playTapped = false;
  int framesSincePlay = 0;
  int claimed = 0;
};

}  // namespace Delvon::Scenes
