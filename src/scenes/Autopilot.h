#pragma once
// A finger for the joystick, for headless play and screenshots: between frames it presses the
// joystick's touch area, drags from there toward a target on the ground and lifts the finger when
// told to wait (while digging) or when there is nowhere to go. It goes through the real input
// path (Engine::Input touches, the event system, the joystick), exactly as a player's finger.
#include <optional>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

class JoystickMovement;

namespace Delvon::Scenes {

struct AutopilotView {
  Engine::Vector3 player;
  std::optional<Engine::Vector3> target;  // where to walk; none: lift the finger
  bool wait = false;                      // keep the finger off (digging)
};

class Autopilot {
 public:
  explicit Autopilot(int fingerId = 11) : fingerId(fingerId) {}

  // Queues this frame's touch for `joystick` (null lifts the finger).
  void Steer(const AutopilotView& view, const JoystickMovement* joystick);
  void Lift();
  bool IsPressing() const { return pressing; }

  // Where the finger goes down: the middle of the lower third of the screen.
  static Engine::Vector2 PressPoint();

 private:
  int fingerId;
  bool pressing = false;
  Engine::Vector2 pressPoint;
  // Sideways detour after the character stopped making progress (a rock in the way).
  Engine::Vector3 lastPlayer;
  float stuckSeconds = 0;
  float detourSeconds = 0;
};

}  // namespace Delvon::Scenes
