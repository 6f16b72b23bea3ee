/*
 * Drives a run from start to quit. Start() clears the state of any earlier run, runs the hooks and
 * loads the first scene. Frame() then takes input, posted work, physics, updates, GUI and
 * rendering through one fixed order, calling components and the phase events in turn. Removals and
 * scene loads wait for the end of the frame, after its component walks. Quit() notifies components
 * before it clears the world.
 */
#include "engine/core/Runtime.h"

#include <array>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Executor.h"
#include "engine/core/FrameTask.h"
#include "engine/core/Hooks.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Systems.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/gui/Gui.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PreferencesStore.h"
#include "engine/platform/Input.h"
#include "engine/tween/Tween.h"

namespace Engine {
namespace {

struct RuntimeState {
  bool running = false;
  // Game time in seconds up to which physics has been stepped; the rest carries over to the next
  // frame.
  double physicsTime = 0;
  Runtime::GuiDriver guiDriver;
};

RuntimeState& State() {
  static RuntimeState state;
  return state;
}

// Indexed by the value of Phase in PhaseEvent(), so a new phase needs a larger array.
std::array<Event<>, 5>& Phases() {
  static std::array<Event<>, 5> phases;
  return phases;
}

// Does not ask for HasStarted(), unlike ForEachStarted, so focus, pause and quit also reach
// components still waiting for OnStart.
template <class Call>
void ForEachActive(Call call) {
  World::ForEachComponent([&](Component& c) {
    if (c.IsActiveAndEnabled()) call(c);
  });
}

template <class Call>
void ForEachStarted(FrameWalk walk, Call call) {
  World::ForEachComponent(walk, [&](Component& c) {
    if (c.IsActiveAndEnabled() && c.HasStarted()) call(c);
  });
}

void RunOnGui() {
  ForEachStarted(FrameWalk::Gui, [](Component& c) { c.OnGui(); });
}

bool BeginRun() {
  // Ends a run still in progress first, so its components get OnQuit before the state they use is
  // reset.
  if (State().running) Runtime::Quit();
  MainThread::Bind();
  Time::Reset();
  Input::Reset();
  Gui::ResetState();
  Application::Reset();
  SceneManager::ResetPending();
  World::Clear();
  Tweens::Clear();
  State().physicsTime = 0;
  // A run reads the preferences from disk, as a new process does: what an earlier run of this
  // process left unflushed is gone, like a killed app's.
  PreferencesStore::Reload();
  // Hooks follow the resets above, which would otherwise wipe what they set up.
  Hooks::RunStaticResets();
  Hooks::RunLoadTime();
  return true;
}

bool FinishStart(bool loaded) {
  // Set even when the load failed, so a later Quit() or Start() still tears this run down.
  State().running = true;
  if (!loaded) return false;
  Hooks::RunAfterLoad();
  return true;
}

}  // namespace

bool Runtime::Start(int firstSceneIndex) {
  BeginRun();
  return FinishStart(SceneManager::LoadNow(firstSceneIndex));
}

bool Runtime::Start(std::string_view firstSceneName) {
  BeginRun();
  auto index = SceneManager::BuildIndexOf(firstSceneName);
  if (!index) Log::Error("Scene '{0}' could not be loaded: it is not in the build", firstSceneName);
  return FinishStart(index && SceneManager::LoadNow(*index));
}

void Runtime::Frame(float unscaledDeltaSeconds) {
  RuntimeState& s = State();
  Time::BeginFrame(unscaledDeltaSeconds);

  Input::BeginFrame();
  Systems::DispatchPointerEvents();
  PhaseEvent(Phase::Input).Invoke();
  // Work handed back from other threads joins the game here, and only here.
  Executors::Background().Step();
  MainThread::Drain();

  const double step = Time::FixedDeltaTime;
  int steps = 0;
  // With a step of 0.02 and 0.05 of game time to cover, two steps run and 0.01 is left over. The
  // 1e-9 lets a step due exactly now run despite rounding.
  while (s.physicsTime + step <= Time::GameTimeAsDouble() + 1e-9) {
    // Past the cap the backlog is dropped: carrying it over would make the next frame slower
    // still.
    if (++steps > MaxPhysicsStepsPerFrame) {
      s.physicsTime = Time::GameTimeAsDouble();
      break;
    }
    s.physicsTime += step;
    Time::BeginPhysicsStep();
    ForEachStarted(FrameWalk::PhysicsStep, [](Component& c) { c.OnPhysicsStep(); });
    Systems::StepRigidBodies(Time::FixedDeltaTime);
    PhaseEvent(Phase::Physics).Invoke();
    Time::EndPhysicsStep();
  }

  // Starting components here, between physics and updates, gives each its OnStart before its first
  // OnUpdate; its first OnPhysicsStep comes in a later frame.
  World::ForEachComponent(FrameWalk::Start, [](Component& c) {
    if (c.IsActiveAndEnabled() && !c.HasStarted()) {
      c.started = true;
      c.OnStart();
    }
  });
  ForEachStarted(FrameWalk::Update, [](Component& c) { c.OnUpdate(); });
  TaskScheduler::ResumeDue();
  Systems::StepTweens(Time::DeltaTime());
  Systems::StepParticles(Time::DeltaTime());
  PhaseEvent(Phase::Tweens).Invoke();
  // Runs after tasks, tweens and particles, so it sees where they left things this frame.
  ForEachStarted(FrameWalk::LateUpdate, [](Component& c) { c.OnLateUpdate(); });

  PhaseEvent(Phase::Gui).Invoke();
  if (s.guiDriver) {
    s.guiDriver(RunOnGui);
  } else {
    Systems::RunGuiPasses(RunOnGui);
  }
  PhaseEvent(Phase::Render).Invoke();

  World::ApplyStructuralChanges();
  SceneManager::ApplyPendingLoad();
  DataFolder::RunWriteHook();
}

void Runtime::SetFocus(bool hasFocus) {
  // Set before the callbacks, so a component that asks Application gets the new state.
  Application::SetFocusState(hasFocus);
  ForEachActive([hasFocus](Component& c) { c.OnFocusChanged(hasFocus); });
}

void Runtime::SetPause(bool paused) {
  Application::SetPauseState(paused);
  ForEachActive([paused](Component& c) { c.OnPauseChanged(paused); });
}

void Runtime::Quit() {
  if (!State().running) return;
  Application::SetQuitting(true);
  // Runs while nodes and tweens still exist; the write hook comes later, after whatever OnQuit
  // wrote.
  ForEachActive([](Component& c) { c.OnQuit(); });
  World::ApplyStructuralChanges();
  World::Clear();
  Tweens::Clear();
  DataFolder::RunWriteHook();
  State().running = false;
  Application::SetQuitting(false);
}

bool Runtime::IsRunning() { return State().running; }

Event<>& Runtime::PhaseEvent(Phase phase) { return Phases()[static_cast<size_t>(phase)]; }

// An empty driver brings back Systems::RunGuiPasses in Frame().
void Runtime::SetGuiDriver(GuiDriver driver) { State().guiDriver = std::move(driver); }

}  // namespace Engine
