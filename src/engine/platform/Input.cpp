/*
 * Turns queued raw events into the input state that the getters read. The Queue functions only
 * append; BeginFrame first clears what belonged to the previous frame, then applies events in
 * arrival order until the queue is empty or a control would change twice. The getters therefore
 * give the same answers from one BeginFrame to the next, except for the acceleration, which is set
 * directly. Everything shares one static state with no locking, so calls from several threads need
 * outside synchronization.
 */
#include "engine/platform/Input.h"

#include <algorithm>
#include <array>
#include <deque>
#include <set>

namespace Engine {
namespace {

enum class RawKind { Touch, MouseMove, MouseButton, Scroll, Key, Text };

struct RawEvent {
  RawKind kind;
  int id = 0;  // finger, button or key
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;
  bool down = false;
  std::string text;
};

constexpr int MouseButtons = 3;

struct InputState {
  std::vector<Touch> touches;
  Vector2 mousePosition;
  // Held lasts from press to release, while down and up are true only in the frame of the change.
  // The key sets below work the same way.
  std::array<bool, MouseButtons> held{}, down{}, up{};
  Vector2 scroll;
  std::set<int> keysHeld, keysDown, keysUp;
  std::string text;
  Vector3 acceleration{0, 0, -1};
  std::deque<RawEvent> queue;
};

InputState& State() {
  static InputState state;
  return state;
}

// The pointer goes into the touches vector, so adding or erasing a touch can invalidate it.
Touch* FindTouch(int fingerId) {
  for (Touch& t : State().touches)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

bool ValidButton(int button) { return button >= 0 && button < MouseButtons; }

}  // namespace

int Input::TouchCount() { return static_cast<int>(State().touches.size()); }

Touch Input::GetTouch(int index) {
  const auto& touches = State().touches;
  // An index out of range yields a default touch, whose phase is Began and finger 0; check
  // TouchCount first to tell it from a real one.
  if (index < 0 || index >= static_cast<int>(touches.size())) return Touch{};
  return touches[static_cast<size_t>(index)];
}

Vector2 Input::MousePosition() { return State().mousePosition; }
bool Input::GetMouseButton(int button) { return ValidButton(button) && State().held[button]; }
bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && State().down[button]; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && State().up[button]; }
Vector2 Input::MouseScrollDelta() { return State().scroll; }

bool Input::GetKey(KeyCode key) { return State().keysHeld.count(static_cast<int>(key)) > 0; }
bool Input::GetKeyDown(KeyCode key) { return State().keysDown.count(static_cast<int>(key)) > 0; }
bool Input::GetKeyUp(KeyCode key) { return State().keysUp.count(static_cast<int>(key)) > 0; }
const std::string& Input::InputString() { return State().text; }
Vector3 Input::Acceleration() { return State().acceleration; }

void Input::QueueTouch(int fingerId, TouchPhase phase, Vector2 position) {
  State().queue.push_back(RawEvent{RawKind::Touch, fingerId, phase, position, false, {}});
}
void Input::QueueMouseMove(Vector2 position) {
  State().queue.push_back(RawEvent{RawKind::MouseMove, 0, TouchPhase::Moved, position, false, {}});
}
void Input::QueueMouseButton(int button, bool down) {
  State().queue.push_back(RawEvent{RawKind::MouseButton, button, TouchPhase::Began, {}, down, {}});
}
void Input::QueueScroll(Vector2 delta) {
  State().queue.push_back(RawEvent{RawKind::Scroll, 0, TouchPhase::Moved, delta, false, {}});
}
void Input::QueueKey(KeyCode key, bool down) {
  State().queue.push_back(
      RawEvent{RawKind::Key, static_cast<int>(key), TouchPhase::Began, {}, down, {}});
}
void Input::QueueText(std::string text) {
  State().queue.push_back(RawEvent{RawKind::Text, 0, TouchPhase::Began, {}, false, std::move(text)});
}
void Input::SetAcceleration(Vector3 acceleration) { State().acceleration = acceleration; }

void Input::BeginFrame() {
  InputState& s = State();
  // Ended and canceled touches stay listed for the one frame that reports them and are removed
  // here. This has to run before the phases are reset below, which would make them look alive
  // again.
  std::erase_if(s.touches, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : s.touches) {
    // A finger with no event this frame stays Stationary; a move applied below turns it into
    // Moved.
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  s.down.fill(false);
  s.up.fill(false);
  s.keysDown.clear();
  s.keysUp.clear();
  s.scroll = {};
  s.text.clear();

  // A control changes at most once per frame; the first event that would change it again waits,
  // with everything after it, for the next frame.
  std::set<int> changedFingers, changedButtons, changedKeys;
  // For a tap queued whole between two frames, the first frame applies Began and stops at Ended.
  // The second makes the touch Stationary and then Ended, and the third removes it.
  while (!s.queue.empty()) {
    // This refers to the event still in the queue, so it must not be used after the pop at the end
    // of the loop.
    const RawEvent& e = s.queue.front();
    switch (e.kind) {
      case RawKind::Touch: {
        Touch* touch = FindTouch(e.id);
        if (e.phase == TouchPhase::Moved || e.phase == TouchPhase::Stationary) {
          if (touch && touch->phase != TouchPhase::Ended && touch->phase != TouchPhase::Canceled) {
            // Moves are not limited to one per frame, so their steps add up: from x 10 to 14 and
            // then to 20 gives a delta of 10.
            touch->deltaPosition = touch->deltaPosition + (e.position - touch->position);
            touch->position = e.position;
            // A touch that began this frame keeps the phase Began even if it also moved, so the
            // press is not hidden.
            if (touch->phase == TouchPhase::Stationary) touch->phase = TouchPhase::Moved;
          }
          break;
        }
        // Returning without the pop leaves this event at the front, where the next frame starts
        // with it.
        if (changedFingers.count(e.id)) return;
        changedFingers.insert(e.id);
        if (e.phase == TouchPhase::Began) {
          // A second Began for a finger still listed restarts its touch in place, so no finger is
          // listed twice.
          if (touch) {
            *touch = Touch{e.id, e.position, {}, TouchPhase::Began};
          } else {
            s.touches.push_back(Touch{e.id, e.position, {}, TouchPhase::Began});
          }
        } else if (touch) {
          // The lift-off position counts as a last movement, so the delta of the final frame
          // includes it.
          touch->deltaPosition = touch->deltaPosition + (e.position - touch->position);
          touch->position = e.position;
          touch->phase = e.phase;
        }
        break;
      }
      case RawKind::MouseMove:
        s.mousePosition = e.position;
        break;
      case RawKind::MouseButton:
        // A repeated press or release changes nothing and is dropped, without using up the
        // button's one change for this frame.
        if (!ValidButton(e.id) || s.held[e.id] == e.down) break;
        if (changedButtons.count(e.id)) return;
        changedButtons.insert(e.id);
        s.held[e.id] = e.down;
        (e.down ? s.down : s.up)[e.id] = true;
        break;
      case RawKind::Scroll:
        s.scroll = s.scroll + e.position;
        break;
      case RawKind::Key: {
        const bool held = s.keysHeld.count(e.id) > 0;
        // Repeated key-down events from a held key end here, so GetKeyDown reports a press once.
        if (held == e.down) break;
        if (changedKeys.count(e.id)) return;
        changedKeys.insert(e.id);
        if (e.down) {
          s.keysHeld.insert(e.id);
          s.keysDown.insert(e.id);
        } else {
          s.keysHeld.erase(e.id);
          s.keysUp.insert(e.id);
        }
        break;
      }
      case RawKind::Text:
        // Texts queued separately are joined in order.
        s.text += e.text;
        break;
    }
    s.queue.pop_front();
  }
}

// Also discards events still waiting in the queue.
void Input::Reset() { State() = InputState{}; }

}  // namespace Engine
