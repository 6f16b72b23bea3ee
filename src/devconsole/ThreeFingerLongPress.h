#pragma once
// Raises `pressed` once when `fingers` fingers (default 3) have stayed on the screen for
// `holdSeconds` (default 1, real time); lifting below that count arms it again. Touch screens
// open the console with it (bound to DevelopmentConsoleController::ShowConsole).
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Corvane::Development::Console::Runtime {

class ThreeFingerLongPress : public Engine::Component {
 public:
  int fingers = 3;
  float holdSeconds = 1.0f;
  Engine::Event<> pressed;

  void OnUpdate() override;
  void OnDisabled() override { heldSince = -1.0f; }

 private:
  float heldSince = -1.0f;
  bool fired = false;
};

}  // namespace Corvane::Development::Console::Runtime
