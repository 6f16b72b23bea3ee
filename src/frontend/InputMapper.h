#pragma once
// Turns SDL events into the engine's input queue and into what they mean for the window.
//
// - The left mouse button is one finger (finger id MouseFingerId): press, drag and release reach
//   Input::QueueTouch, and every mouse event also reaches the mouse queue (buttons 0 left,
//   1 right, 2 middle). Mouse events SDL makes up from touches, and touches it makes up from the
//   mouse, are ignored, so nothing arrives twice.
// - Real touches get finger ids from 1 up, each kept for the life of its touch.
// - Keys (repeats ignored) and typed text reach the key and text queues; the wheel the scroll.
// - Positions become screen pixels with the origin at the bottom-left: window coordinates are
//   scaled by the drawable-to-window ratio (high-DPI screens), touches by the drawable size.
// - Losing focus lifts the mouse finger (cancelled) so no press stays stuck.
#include <SDL.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/platform/Input.h"

namespace Engine::Frontend {

struct WindowMetrics {
  int windowWidth = 1;  // in window coordinates (points)
  int windowHeight = 1;
  int pixelWidth = 1;  // of the drawable
  int pixelHeight = 1;
};

enum class WindowSignal { None, Quit, FocusLost, FocusGained, Minimized, Restored, Resized };

class InputMapper {
 public:
  static constexpr int MouseFingerId = 0;

  void SetMetrics(const WindowMetrics& value) { metrics = value; }
  const WindowMetrics& Metrics() const { return metrics; }

  // Queues the input the event carries and says what it means for the window.
  WindowSignal Handle(const SDL_Event& event);

  // A window position (origin top-left) in screen pixels (origin bottom-left).
  Vector2 WindowToScreen(float x, float y) const;
  // The engine's key for an SDL key; KeyCode::None when it has none.
  static KeyCode MapKey(SDL_Keycode key);

 private:
  int FingerFor(SDL_FingerID id, bool create);
  void ReleaseFinger(SDL_FingerID id);

  WindowMetrics metrics;
  bool mouseFingerDown = false;
  Vector2 lastMouse;
  std::vector<std::pair<SDL_FingerID, int>> fingers;
};

}  // namespace Engine::Frontend
