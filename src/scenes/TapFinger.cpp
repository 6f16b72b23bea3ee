/*
 * Splits a tap into two touch events queued in separate frames, with `down` and `pause` carrying
 * the state between calls: Tap queues the press and the next BeforeFrame queues the lift.
 */
#include "scenes/TapFinger.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Node.h"
#include "engine/platform/Input.h"

namespace Delvon::Scenes {

bool TapFinger::Shown(const Engine::Button* button) {
  return button && button->GetNode().IsActiveInHierarchy() && button->IsActiveAndEnabled();
}

bool TapFinger::Tappable(const Engine::Button* button) { return Shown(button) && button->interactable; }

bool TapFinger::BeforeFrame() {
  if (down) {
    Engine::Input::QueueTouch(fingerId, Engine::TouchPhase::Ended, point);
    down = false;
    // The lifting call returns true, and so do the next six while this counts from 6 to 0; the
    // seventh returns false.
    pause = FramesBetweenTaps;
    return true;
  }
  if (pause > 0) {
    --pause;
    return true;
  }
  return false;
}

void TapFinger::Tap(const Engine::Button* button) {
  const auto* rect = button ? button->GetNode().GetComponent<Engine::RectTransform>() : nullptr;
  if (!rect) return;
  point = rect->ScreenRect().Center();
  Engine::Input::QueueTouch(fingerId, Engine::TouchPhase::Began, point);
  down = true;
}

}  // namespace Delvon::Scenes
