#pragma once
// A scripted finger that taps canvas buttons as a player does, through the real input path: a
// touch down at the button's centre in one frame, up in the next, then a short pause so the
// button's answer (a pulse, a screen closing) has come before the next tap.
#include "engine/math/Vector2.h"

namespace Engine {
class Button;
}

namespace Delvon::Scenes {

class TapFinger {
 public:
  static constexpr int FramesBetweenTaps = 6;

  explicit TapFinger(int fingerId) : fingerId(fingerId) {}

  // Call before each frame: true while a tap is under way (the frame belongs to it: it lifts
  // the finger or pauses after a tap).
  bool BeforeFrame();
  // Presses `button` for the coming frame (nothing for a button without a rectangle).
  void Tap(const Engine::Button* button);
  // Whether the finger is down (a tap begun and not yet lifted).
  bool IsDown() const { return down; }
  void Reset() {
    down = false;
    pause = 0;
  }

  // A button that can be tapped now: shown, enabled and interactable.
  static bool Tappable(const Engine::Button* button);
  // A button on screen (shown and enabled), interactable or not.
  static bool Shown(const Engine::Button* button);

 private:
  int fingerId;
  bool down = false;
  Engine::Vector2 point;
  int pause = 0;
};

}  // namespace Delvon::Scenes
