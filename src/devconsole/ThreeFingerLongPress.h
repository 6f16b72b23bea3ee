#pragma once
// Raises `pressed` once when exactly `fingers` fingers (default 3) went down within
// `gatherSeconds` of each other (default 0.5) and then stayed on the screen, none moving more
// than `slopPixels` (default 24) from where it was when the last one came, for `holdSeconds`
// (default 1, real time). Any other count, a finger that wanders, or a slow gathering arms it
// again only once the fingers are lifted. Touch screens open the console with it (bound to
// DevelopmentConsoleController::ShowConsole); a finger steering the joystick is never part of it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"

namespace Corvane::Development::Console::Runtime {

class ThreeFingerLongPress : public Engine::Component {
 public:
  int fingers = 3;
  float holdSeconds = 1.0f;
  float gatherSeconds = 0.5f;
  float slopPixels = 24.0f;
  Engine::Event<> pressed;

  void OnUpdate() override;
  void OnDisabled() override { Rearm(); }

 private:
  void Rearm();

  float firstDown = -1.0f;  // when the first of the fingers came
  float heldSince = -1.0f;  // when the count was reached
  bool spent = false;       // fired or failed: waits for the fingers to lift
  std::vector<Engine::Vector2> anchors;
};

}  // namespace Corvane::Development::Console::Runtime
