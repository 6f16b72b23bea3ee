/*
 * Handle takes one SDL event at a time, queues the matching engine input and returns a signal for
 * window changes, or None. Between events it remembers whether the left button's finger is down,
 * the last mouse position and which SDL touches hold which finger numbers. Positions depend on the
 * metrics, so these have to be updated when the window or its drawable changes size, before
 * further events are handled.
 */
#include "frontend/InputMapper.h"

#include <algorithm>

namespace Engine::Frontend {
namespace {

// Returns -1 for other buttons, such as the side ones, and Handle then drops the event whole,
// position included.
int MouseButtonIndex(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

// With an 800 by 600 window and a 1600 by 1200 drawable, (100, 50) becomes (200, 1200 - 100) =
// (200, 1100). The lower bound of 1 avoids dividing by zero for a window without size.
Vector2 InputMapper::WindowToScreen(float x, float y) const {
  const float sx =
      static_cast<float>(metrics.pixelWidth) / static_cast<float>(std::max(metrics.windowWidth, 1));
  const float sy =
      static_cast<float>(metrics.pixelHeight) / static_cast<float>(std::max(metrics.windowHeight, 1));
  return {x * sx, static_cast<float>(metrics.pixelHeight) - y * sy};
}

// Letters, digits and F1 to F12 are mapped by their distance from the first of the range, which
// needs the KeyCode values to run consecutively in the same order: SDLK_c is 2 past SDLK_a and so
// gives the second value after A.
KeyCode InputMapper::MapKey(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_RETURN:
      return KeyCode::Return;
    // Both Enter keys share one code, so game code cannot tell them apart.
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    default:
      return KeyCode::None;
  }
}

// Looks up the finger number of a live touch. An unknown touch gets a new number only when
// `create` is set, otherwise -1.
int InputMapper::FingerFor(SDL_FingerID id, bool create) {
  for (const auto& [sdlId, finger] : fingers)
    if (sdlId == id) return finger;
  if (!create) return -1;
  // The smallest id from 1 up that no live touch holds, like a phone reuses finger numbers.
  int finger = 1;
  // With fingers 1 and 2 down and 1 lifted, the next touch gets 1 again, while 2 keeps its number.
  // The search ends because the list of held numbers is finite.
  while (std::any_of(fingers.begin(), fingers.end(), [&](const auto& f) { return f.second == finger; }))
    ++finger;
  fingers.emplace_back(id, finger);
  return finger;
}

// Makes the number free for the next new touch, so it must come after the touch's last event is
// queued.
void InputMapper::ReleaseFinger(SDL_FingerID id) {
  std::erase_if(fingers, [id](const auto& f) { return f.first == id; });
}

WindowSignal InputMapper::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      return WindowSignal::Quit;

    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          return WindowSignal::Quit;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // Focus events carry no position, so the cancel uses the last one seen. Clearing the
          // flag means a button release that arrives later ends no touch a second time.
          if (mouseFingerDown) {
            Input::QueueTouch(MouseFingerId, TouchPhase::Canceled, lastMouse);
            Input::QueueMouseButton(0, false);
            mouseFingerDown = false;
          }
          return WindowSignal::FocusLost;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          return WindowSignal::FocusGained;
        case SDL_WINDOWEVENT_MINIMIZED:
          return WindowSignal::Minimized;
        case SDL_WINDOWEVENT_RESTORED:
          return WindowSignal::Restored;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          return WindowSignal::Resized;
        default:
          return WindowSignal::None;
      }

    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID) return WindowSignal::None;
      const Vector2 at =
          WindowToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      Input::QueueMouseMove(at);
      lastMouse = at;
      // Without a held left button the movement is plain hovering and reaches the mouse queue
      // alone.
      if (mouseFingerDown) Input::QueueTouch(MouseFingerId, TouchPhase::Moved, at);
      return WindowSignal::None;
    }

    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return WindowSignal::None;
      const int button = MouseButtonIndex(event.button.button);
      if (button < 0) return WindowSignal::None;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      const Vector2 at =
          WindowToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      // The position is queued ahead of the button, so the press or release follows the move to
      // the place where it happened.
      Input::QueueMouseMove(at);
      lastMouse = at;
      Input::QueueMouseButton(button, down);
      // Only a change of state makes a touch event. A release whose press was never seen, or was
      // already cancelled by losing focus, therefore queues no Ended.
      if (button == 0 && down != mouseFingerDown) {
        Input::QueueTouch(MouseFingerId, down ? TouchPhase::Began : TouchPhase::Ended, at);
        mouseFingerDown = down;
      }
      return WindowSignal::None;
    }

    case SDL_MOUSEWHEEL:
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return WindowSignal::None;
      Input::QueueScroll({static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)});
      return WindowSignal::None;

    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return WindowSignal::None;
      // SDL gives touches as fractions of the window from its top-left: y 0.25 on an 800 pixel
      // high drawable becomes 0.75 * 800 = 600 from the bottom.
      const Vector2 at{event.tfinger.x * static_cast<float>(metrics.pixelWidth),
                       (1.0f - event.tfinger.y) * static_cast<float>(metrics.pixelHeight)};
      if (event.type == SDL_FINGERDOWN) {
        Input::QueueTouch(FingerFor(event.tfinger.fingerId, true), TouchPhase::Began, at);
      } else {
        const int finger = FingerFor(event.tfinger.fingerId, false);
        // Motion or release of a touch whose start was not recorded is dropped, so Moved and Ended
        // always have a known finger.
        if (finger < 0) return WindowSignal::None;
        if (event.type == SDL_FINGERMOTION) {
          Input::QueueTouch(finger, TouchPhase::Moved, at);
        } else {
          // The number is released only after Ended is queued, since the lookup above depends on
          // the entry still being there.
          Input::QueueTouch(finger, TouchPhase::Ended, at);
          ReleaseFinger(event.tfinger.fingerId);
        }
      }
      return WindowSignal::None;
    }

    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (event.key.repeat) return WindowSignal::None;
      const KeyCode key = MapKey(event.key.keysym.sym);
      // Keys without an engine code are dropped here; any text they type still arrives through
      // SDL_TEXTINPUT.
      if (key != KeyCode::None) Input::QueueKey(key, event.type == SDL_KEYDOWN);
      return WindowSignal::None;
    }

    case SDL_TEXTINPUT:
      // SDL delivers typed text as UTF-8, apart from key events, so keyboard layout and input
      // methods are already applied.
      Input::QueueText(event.text.text);
      return WindowSignal::None;

    default:
      return WindowSignal::None;
  }
}

}  // namespace Engine::Frontend
