#pragma once
// Touches, mouse, keys and the accelerometer as the frame sees them. Screen positions are in
// pixels with the origin at the bottom-left corner. Hosts queue raw events between frames; the
// frame's input phase applies them. A control that changes twice before a frame (a press and a
// release) shows each change in its own frame, so no quick tap is lost.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode : int {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Delete = 127,
  UpArrow = 273, DownArrow, RightArrow, LeftArrow,
  F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  LeftShift = 304, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
};

struct Input {
  static int TouchCount();
  static Touch GetTouch(int index);

  static Vector2 MousePosition();
  static bool GetMouseButton(int button);      // held
  static bool GetMouseButtonDown(int button);  // went down this frame
  static bool GetMouseButtonUp(int button);    // went up this frame
  static Vector2 MouseScrollDelta();

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static const std::string& InputString();  // text typed this frame

  static Vector3 Acceleration();  // in g, device axes

  // Host side: raw events, applied at the next frame's input phase.
  static void QueueTouch(int fingerId, TouchPhase phase, Vector2 position);
  static void QueueMouseMove(Vector2 position);
  static void QueueMouseButton(int button, bool down);
  static void QueueScroll(Vector2 delta);
  static void QueueKey(KeyCode key, bool down);
  static void QueueText(std::string text);
  static void SetAcceleration(Vector3 acceleration);

  static void BeginFrame();
  static void Reset();
};

}  // namespace Engine
