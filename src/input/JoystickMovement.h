#pragma once
// The floating on-screen joystick. Wherever a finger presses the joystick's touch area the base
// jumps under it, and dragging from there deflects the knob. The deflection, the finger position
// and the held state are shared values any code reads through the static accessors; press, drag
// and release are announced by the static events.
//
// Scene setup: the component sits on the canvas root, whose local scale (the canvas's scale
// factor) converts screen pixels to canvas units, and gets the canvas's pointer events through a
// raycast-target image there (a clear image makes an invisible touch area). The base
// (`joystickAreaImg`) is a child of the root anchored at the bottom centre, because a press puts
// its anchored position at ((finger x - pivot x * screen width) / scale, finger y / scale). The
// knob (`joystickHandleImg`) sits at the base's centre; its size delta is the unit of deflection.
// `directionIndicator` (optional) is turned from straight up toward the deflection.
//
// Deflection: the finger's local point in the base rectangle divided by the knob size, capped at
// length 1 (a knob without size on an axis gives no deflection on it). The knob sits at
// deflection * knob size / `handleArea` from the base's centre. A release or a loss of focus
// returns knob, base and arrow to rest and zeroes the deflection before LiftPointer is raised;
// disabling the component zeroes the deflection and recentres the knob but leaves the held flag,
// the base and the arrow alone.
//
// The shared values outlive the scene; Delvon::RegisterInput() resets them at every app start.
// The events are not reset: their subscriptions belong to components, which drop them when
// removed.
#include <functional>

#include "engine/canvas/Image.h"
#include "engine/canvas/PointerEvents.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"

class JoystickMovement : public Engine::Component,
                         public Engine::IPointerDownHandler,
                         public Engine::IDragHandler,
                         public Engine::IPointerUpHandler {
 public:
  using PointerUpAction = std::function<void()>;
  using PointerDownAction = std::function<void()>;
  using PointerDragAction = std::function<void(const Engine::PointerEventData&)>;

  // Raised when the finger is lifted or focus is lost, after the joystick is back at rest.
  static inline Engine::Event<> LiftPointer;
  // Raised after a press has been handled (the base moved, the press handled as a drag).
  static inline Engine::Event<> PressPointer;
  // Raised after each handled drag, with its event data.
  static inline Engine::Event<const Engine::PointerEventData&> DragPointer;

  // Deflection, each axis in [-1, 1]: positive to the right and upward on the screen.
  static float HorizontalInput() { return joystickInput.x; }
  static float VerticalInput() { return joystickInput.y; }
  static float InputMagnitude() { return joystickInput.Magnitude(); }
  // The finger's local point in the base divided by the screen size in pixels; kept on release.
  static Engine::Vector2 HandlePosition() { return handlePosition; }
  // True from a press to its release.
  static bool JoystickHeld() { return joystickHeld; }

  // Restores the shared values to their start: idle, no deflection, handle position zero.
  static void ResetStaticState();

  // Setting fields.
  Engine::Image* joystickAreaImg = nullptr;
  Engine::Image* joystickHandleImg = nullptr;
  Engine::RectTransform* directionIndicator = nullptr;
  float handleArea = 0.6f;
  bool hideWhenHeld = false;

  // Pointer entry points (the canvas's event system calls them through the handler interfaces).
  void PointerDown(const Engine::PointerEventData& eventData);
  // Does nothing (no value changes, no event) when the screen point cannot be converted into
  // the base rectangle.
  void Dragged(const Engine::PointerEventData& eventData);
  void PointerUp();

  void OnPointerDown(const Engine::PointerEventData& eventData) override { PointerDown(eventData); }
  void OnDrag(const Engine::PointerEventData& eventData) override { Dragged(eventData); }
  void OnPointerUp(const Engine::PointerEventData&) override { PointerUp(); }

  void OnCreated() override;
  void OnDisabled() override;
  void OnFocusChanged(bool hasFocus) override;

 private:
  static inline Engine::Vector2 joystickInput{};
  static inline Engine::Vector2 handlePosition{};
  static inline bool joystickHeld = false;

  Engine::Vector2 joystickHandleImgInitialPosition{};
  Engine::Vector2 joystickOriginalPosition{};
  Engine::RectTransform* joystickRectTransform = nullptr;
  Engine::RectTransform* canvasRectTransform = nullptr;
};
