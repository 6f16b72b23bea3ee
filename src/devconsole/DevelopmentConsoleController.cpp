/*
 * Links the console's visibility to a scene. ShowConsole and HideConsole only request a change;
 * the response comes back through the subscription made in OnStart, so a change made elsewhere,
 * such as by the view's toggle key, is handled the same way.
 */
#include "devconsole/DevelopmentConsoleController.h"

#include "devconsole/DevelopmentConsole.h"
#include "engine/core/SceneManager.h"

namespace Corvane::Development::Console::Runtime {

void DevelopmentConsoleController::ShowConsole() { DevelopmentConsole::SetActive(true); }
void DevelopmentConsoleController::HideConsole() { DevelopmentConsole::SetActive(false); }

void DevelopmentConsoleController::OnStart() {
  visibility = DevelopmentConsole::VisibilityChanged.Subscribe([this](bool visible) { OnVisibilityChanged(visible); });
  sceneLoaded = Engine::SceneManager::SceneLoaded().Subscribe([this](const Engine::SceneInfo&) {
    if (IsActiveAndEnabled() && DevelopmentConsole::IsActive()) ApplyToEventSystem(true);
  });
  // Shown before this controller started (opened at start-up): input is off from the start.
  if (DevelopmentConsole::IsActive()) ApplyToEventSystem(true);
}

void DevelopmentConsoleController::OnRemoved() {
  // Both callbacks capture `this`, so the subscriptions must end before the component goes away.
  visibility.Reset();
  sceneLoaded.Reset();
}

void DevelopmentConsoleController::ApplyToEventSystem(bool visible) {
  // Looked up only while the reference is empty. If there is no current event system, the call
  // does nothing.
  if (!eventSystem) eventSystem = Engine::EventSystem::Current();
  // Off while the console is shown, on once it is hidden.
  if (eventSystem && disableEventSystemWhenOpen) eventSystem->SetEnabled(!visible);
}

void DevelopmentConsoleController::OnVisibilityChanged(bool visible) {
  if (IsPendingRemoval() || !IsActiveAndEnabled()) return;
  // The event system is switched first, so listeners of the two events below find it already in
  // its new state.
  ApplyToEventSystem(visible);
  if (visible) {
    consoleVisible.Invoke();
  } else {
    consoleHidden.Invoke();
  }
}

}  // namespace Corvane::Development::Console::Runtime
