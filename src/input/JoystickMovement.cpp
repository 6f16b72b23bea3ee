/*
 * Turns pointer events into a shared deflection and moves the base, knob and arrow to match.
 * OnCreated records the rest positions that a release later restores. A press places the base
 * first and then runs the drag handling, so press and drag share one calculation. The static
 * values are written before the matching event is raised, so listeners read the new state.
 */
#include "input/JoystickMovement.h"

#include "engine/canvas/RectTransformUtility.h"
#include "engine/core/Node.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Screen.h"

using Engine::Vector2;
using Engine::Vector3;

void JoystickMovement::ResetStaticState() {
  joystickInput = Vector2::Zero();
  handlePosition = Vector2::Zero();
  joystickHeld = false;
}

void JoystickMovement::OnCreated() {
  canvasRectTransform = GetNode().GetComponent<Engine::RectTransform>();
  if (joystickHandleImg)
    if (auto* knob = joystickHandleImg->GetRectTransform())
      joystickHandleImgInitialPosition = knob->anchoredPosition;
  // Without an area image the base transform stays null, and every drag then returns early.
  if (joystickAreaImg) {
    joystickRectTransform = joystickAreaImg->GetRectTransform();
    if (joystickRectTransform) joystickOriginalPosition = joystickRectTransform->anchoredPosition;
    if (hideWhenHeld) joystickAreaImg->GetNode().SetActive(false);
  }
}

void JoystickMovement::PointerDown(const Engine::PointerEventData& eventData) {
  joystickHeld = true;
  if (hideWhenHeld && joystickAreaImg) joystickAreaImg->GetNode().SetActive(true);
  if (joystickRectTransform && canvasRectTransform) {
    const Vector2 p = eventData.position;
    const Vector3 scale = canvasRectTransform->LocalScale();
    const float screenWidth = static_cast<float>(Engine::Screen::Width());
    // On a screen 1080 wide with pivot 0.5 and scale 2, a finger at x = 800 gives (800 - 540) / 2
    // = 130.
    joystickRectTransform->anchoredPosition =
        Vector2((p.x - joystickRectTransform->pivot.x * screenWidth) / scale.x, p.y / scale.y);
  }
  // This must follow the move, since the local point is measured against the base's new place.
  // DragPointer is therefore raised before PressPointer, which follows even if the conversion
  // fails.
  Dragged(eventData);
  PressPointer.Invoke();
}

void JoystickMovement::Dragged(const Engine::PointerEventData& eventData) {
  Vector2 local;
  if (!joystickRectTransform ||
      !Engine::ScreenPointToLocalPointInRectangle(*joystickRectTransform, eventData.position,
                                                  eventData.pressEventCamera, local)) {
    return;
  }
  handlePosition = Vector2(local.x / static_cast<float>(Engine::Screen::Width()),
                           local.y / static_cast<float>(Engine::Screen::Height()));

  Engine::RectTransform* knob = joystickHandleImg ? joystickHandleImg->GetRectTransform() : nullptr;
  // With no knob the deflection becomes zero, yet DragPointer is still raised.
  const Vector2 s = knob ? knob->sizeDelta : Vector2::Zero();
  // A knob without size on an axis gives no deflection on it rather than an infinity.
  joystickInput = Vector2(s.x != 0.0f ? local.x / s.x : 0.0f, s.y != 0.0f ? local.y / s.y : 0.0f);
  // Only longer vectors are scaled, so smaller deflections stay proportional: 150 units on a
  // 100-unit knob gives 1.5, capped to 1.
  if (joystickInput.SqrMagnitude() > 1.0f) joystickInput.Normalize();

  if (directionIndicator)
    directionIndicator->SetLocalRotation(Engine::Quaternion::FromToRotation(
        Vector3::Up(), Vector3(joystickInput.x, joystickInput.y, 0.0f)));
  // Dividing by handleArea widens the travel: at 0.6, full deflection puts a 100-unit knob about
  // 167 units out.
  if (knob)
    knob->anchoredPosition =
        Vector2(joystickInput.x * s.x / handleArea, joystickInput.y * s.y / handleArea);
  DragPointer.Invoke(eventData);
}

void JoystickMovement::PointerUp() {
  joystickHeld = false;
  if (hideWhenHeld && joystickAreaImg) joystickAreaImg->GetNode().SetActive(false);
  joystickInput = Vector2::Zero();
  if (joystickHandleImg)
    if (auto* knob = joystickHandleImg->GetRectTransform())
      knob->anchoredPosition = joystickHandleImgInitialPosition;
  if (joystickRectTransform) joystickRectTransform->anchoredPosition = joystickOriginalPosition;
  if (directionIndicator) directionIndicator->SetLocalRotation(Engine::Quaternion::Identity());
  LiftPointer.Invoke();
}

void JoystickMovement::OnFocusChanged(bool hasFocus) {
  // This runs even when nothing is held, so LiftPointer can come without a press.
  if (!hasFocus) PointerUp();
}

// No LiftPointer is raised here, so listeners get no notice of the reset.
void JoystickMovement::OnDisabled() {
  joystickInput = Vector2::Zero();
  if (joystickHandleImg)
    if (auto* knob = joystickHandleImg->GetRectTransform())
      knob->anchoredPosition = joystickHandleImgInitialPosition;
}
