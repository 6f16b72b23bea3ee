#pragma once
// The frame, shared by every host. One frame, in order: clocks advance; input and then the
// canvas pointer events are dispatched, then the Input phase; the background executor steps and
// the work posted to the main thread runs (MainThread, Executor); physics steps of 0.02 s game
// time (none while the time scale is 0), each calling OnPhysicsStep, then stepping the rigid
// bodies, then the Physics phase; OnStart for components not yet started; OnUpdate; due frame
// tasks resume; the tweens advance, then the particles, then the Tweens phase; OnLateUpdate; the
// GUI pass; the Render phase; removals and additions requested during the frame are applied; a
// requested scene load happens; last, the data folder's write hook runs if a record was written.
#include <functional>
#include <string_view>

#include "engine/core/Event.h"

namespace Engine {

enum class Phase { Input, Physics, Tweens, Gui, Render };

struct Runtime {
  // App start: static resets, load-time hooks, the first scene, after-load hooks.
  static bool Start(int firstSceneIndex = 0);
  static bool Start(std::string_view firstSceneName);
  static void Frame(float unscaledDeltaSeconds);
  static void SetFocus(bool hasFocus);
  static void SetPause(bool paused);
  // OnQuit to every active component, then every node is removed (persistent ones too).
  static void Quit();
  static bool IsRunning();

  // Hooks for the game and the hosts (a window renders in the Render phase); the engine's own
  // systems are called by name (Systems.h), so their order never depends on who came first.
  static Event<>& PhaseEvent(Phase phase);
  // Replaces the GUI pass: the driver calls `runOnGui` once per GUI event it wants delivered.
  using GuiDriver = std::function<void(const std::function<void()>& runOnGui)>;
  static void SetGuiDriver(GuiDriver driver);
  // Physics steps taken at most per frame; time beyond is dropped (a long stall is not replayed).
  static constexpr int MaxPhysicsStepsPerFrame = 16;
};

}  // namespace Engine
