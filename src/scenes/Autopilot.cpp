#include "scenes/Autopilot.h"

#include <cmath>

#include "engine/canvas/RectTransform.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "input/JoystickMovement.h"

namespace Delvon::Scenes {
namespace {

// Drag beyond one knob width, so the deflection is full; the joystick caps it at length 1.
constexpr float ReachInKnobs = 1.5f;
constexpr float StuckAfterSeconds = 0.75f;
constexpr float DetourForSeconds = 0.6f;

}  // namespace

Engine::Vector2 Autopilot::PressPoint() {
  return {Engine::Screen::Width() * 0.5f, Engine::Screen::Height() / 6.0f};
}

void Autopilot::Lift() {
  if (!pressing) return;
  Engine::Input::QueueTouch(fingerId, Engine::TouchPhase::Ended, pressPoint);
  pressing = false;
}

void Autopilot::Steer(const AutopilotView& view, const JoystickMovement* joystick) {
  if (!joystick || view.wait || !view.target) {
    Lift();
    stuckSeconds = 0;
    return;
  }
  Engine::Vector3 toTarget = *view.target - view.player;
  toTarget.y = 0;
  if (toTarget.SqrMagnitude() < 1e-6f) {
    Lift();
    return;
  }
  Engine::Vector3 direction = toTarget.Normalized();

  // A character that stops making progress is against something: walk sideways for a moment.
  const float dt = Engine::Time::UnscaledDeltaTime();
  const float moved = Engine::Vector3::Distance(view.player, lastPlayer);
  lastPlayer = view.player;
  if (pressing && moved < 0.02f * dt * 60.0f) {
    stuckSeconds += dt;
  } else {
    stuckSeconds = 0;
  }
  if (stuckSeconds > StuckAfterSeconds) {
    detourSeconds = DetourForSeconds;
    stuckSeconds = 0;
  }
  if (detourSeconds > 0) {
    detourSeconds -= dt;
    direction = Engine::Vector3(direction.z, 0, -direction.x);  // a quarter turn clockwise
  }

  // The press comes alone: a drag queued with it would land in the press's own frame and put
  // the joystick's base under the dragged finger.
  if (!pressing) {
    pressPoint = PressPoint();
    Engine::Input::QueueTouch(fingerId, Engine::TouchPhase::Began, pressPoint);
    pressing = true;
    lastPlayer = view.player;
    return;
  }

  // Knob size in pixels: canvas units times the canvas scale on the joystick's own rectangle.
  float knobPixels = 100;
  if (joystick->joystickHandleImg)
    if (auto* knob = joystick->joystickHandleImg->GetRectTransform()) {
      const auto* canvasRect = joystick->GetNode().GetComponent<Engine::RectTransform>();
      const float scale = canvasRect ? canvasRect->LocalScale().x : 1.0f;
      knobPixels = knob->sizeDelta.x * scale;
    }
  // The joystick's vertical axis walks along world +Z and its horizontal one along +X.
  const Engine::Vector2 finger =
      pressPoint + Engine::Vector2(direction.x, direction.z) * (knobPixels * ReachInKnobs);
  Engine::Input::QueueTouch(fingerId, Engine::TouchPhase::Moved, finger);
}

}  // namespace Delvon::Scenes
