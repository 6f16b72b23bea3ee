#pragma once
// Shows and hides the console from scene bindings (ShowConsole, HideConsole) and follows its
// visibility: raises consoleVisible or consoleHidden, and with disableEventSystemWhenOpen turns
// the canvas event system off while the console is shown and back on when it is hidden, so
// touches on the console never reach the HUD or the joystick beneath it. A scene loaded while
// the console is shown has its event system turned off too.
#include "engine/canvas/EventSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Corvane::Development::Console::Runtime {

class DevelopmentConsoleController : public Engine::Component {
 public:
  bool disableEventSystemWhenOpen = false;
  Engine::Event<> consoleVisible;
  Engine::Event<> consoleHidden;

  void ShowConsole();
  void HideConsole();

  void OnStart() override;
  void OnRemoved() override;

 private:
  void OnVisibilityChanged(bool visible);
  void ApplyToEventSystem(bool visible);

  Engine::Ref<Engine::EventSystem> eventSystem;
  Engine::Subscription visibility;
  Engine::Subscription sceneLoaded;
};

}  // namespace Corvane::Development::Console::Runtime
