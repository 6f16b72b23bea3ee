/*
 * Keeps the application's flags in one shared state that the static methods read and write.
 * Nothing here acts on a flag: Quit() merely records the request for others to poll.
 */
#include "engine/core/Application.h"

namespace Engine {
namespace {

struct AppState {
  bool quitRequested = false;
  bool focus = true;
  bool paused = false;
  bool quitting = false;
};

AppState& State() {
  static AppState state;
  return state;
}

}  // namespace

void Application::Quit() { State().quitRequested = true; }
bool Application::IsQuitRequested() { return State().quitRequested; }
bool Application::HasFocus() { return State().focus; }
bool Application::IsPaused() { return State().paused; }
bool Application::IsQuitting() { return State().quitting; }
// Assigning a fresh state restores the defaults, so focus returns to true while the other flags
// clear.
void Application::Reset() { State() = AppState{}; }
void Application::SetFocusState(bool hasFocus) { State().focus = hasFocus; }
void Application::SetPauseState(bool paused) { State().paused = paused; }
void Application::SetQuitting(bool quitting) { State().quitting = quitting; }

}  // namespace Engine
