/*
 * Recognises the gesture by polling the touches once per update. It passes from gathering fingers
 * to holding them still, and ends either by firing or by failing; `spent` marks both ends and
 * blocks the rest until no finger is down.
 */
#include "devconsole/ThreeFingerLongPress.h"

#include "engine/core/Time.h"
#include "engine/platform/Input.h"

namespace Corvane::Development::Console::Runtime {

void ThreeFingerLongPress::Rearm() {
  firstDown = heldSince = -1.0f;
  spent = false;
  anchors.clear();
}

void ThreeFingerLongPress::OnUpdate() {
  const float now = Engine::Time::UnscaledTime();
  int down = 0;
  for (int i = 0; i < Engine::Input::TouchCount(); ++i) {
    const Engine::TouchPhase phase = Engine::Input::GetTouch(i).phase;
    if (phase != Engine::TouchPhase::Ended && phase != Engine::TouchPhase::Canceled) ++down;
  }
  if (down == 0) {
    Rearm();
    return;
  }
  if (spent) return;
  if (firstDown < 0.0f) firstDown = now;
  if (down != fingers) {
    // More fingers than the gesture's, or too slow to gather: not this gesture.
    if (down > fingers || now - firstDown > gatherSeconds || heldSince >= 0.0f) spent = true;
    return;
  }
  if (heldSince < 0.0f) {
    // Catches a last finger seen only after the limit: with 0.5 seconds allowed, updates at 0.48
    // and 0.52 fail here if the count is reached in the second.
    if (now - firstDown > gatherSeconds) {
      spent = true;
      return;
    }
    heldSince = now;
    anchors.clear();
    for (int i = 0; i < Engine::Input::TouchCount(); ++i) anchors.push_back(Engine::Input::GetTouch(i).position);
  }
  for (int i = 0; i < Engine::Input::TouchCount() && static_cast<size_t>(i) < anchors.size(); ++i) {
    if ((Engine::Input::GetTouch(i).position - anchors[static_cast<size_t>(i)]).Magnitude() > slopPixels) {
      spent = true;
      return;
    }
  }
  // Fingers landing at 0, 0.2 and 0.4 seconds start the hold at 0.4, so the default hold fires at
  // the first update from 1.4 on.
  if (now - heldSince >= holdSeconds) {
    // Set before the handlers run, so if one disables this component, the reset made by Rearm is
    // not overwritten.
    spent = true;
    pressed.Invoke();
  }
}

}  // namespace Corvane::Development::Console::Runtime
