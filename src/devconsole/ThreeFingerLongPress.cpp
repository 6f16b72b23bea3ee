#include "devconsole/ThreeFingerLongPress.h"

#include "engine/core/Time.h"
#include "engine/platform/Input.h"

namespace Corvane::Development::Console::Runtime {

void ThreeFingerLongPress::OnUpdate() {
  int down = 0;
  for (int i = 0; i < Engine::Input::TouchCount(); ++i) {
    const Engine::TouchPhase phase = Engine::Input::GetTouch(i).phase;
    if (phase != Engine::TouchPhase::Ended && phase != Engine::TouchPhase::Canceled) ++down;
  }
  if (down < fingers) {
    heldSince = -1.0f;
    fired = false;
    return;
  }
  const float now = Engine::Time::UnscaledTime();
  if (heldSince < 0.0f) heldSince = now;
  if (!fired && now - heldSince >= holdSeconds) {
    fired = true;
    pressed.Invoke();
  }
}

}  // namespace Corvane::Development::Console::Runtime
