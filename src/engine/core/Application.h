#pragma once
// App-level state that game code reads: focus, pause, and the request to quit.
namespace Engine {

struct Application {
  static void Quit();  // asks the host to quit after the current frame
  static bool IsQuitRequested();
  static bool HasFocus();
  static bool IsPaused();
  static bool IsQuitting();  // true while quit callbacks and shutdown run

  // Driven by the runtime.
  static void Reset();
  static void SetFocusState(bool hasFocus);
  static void SetPauseState(bool paused);
  static void SetQuitting(bool quitting);
};

}  // namespace Engine
