/*
 * Drives the real app with seeded random input and app events, and stops at the first broken
 * invariant. Run repeats three steps: BeforeFrame sends events, input and scene changes, the host
 * runs one frame, and AfterFrame checks the invariants and looks at whether the level has ended.
 * Leaving a level takes two steps: EndLevel keeps its figures, and Report hands them on once the
 * way out has saved the records. The random choices here share one generator, so adding, removing
 * or reordering a draw changes what a seed does from there on.
 */
#include "scenes/ChaosSession.h"

#include <algorithm>
#include <cmath>

#include "devconsole/DevelopmentConsole.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/host/HeadlessHost.h"
#include "engine/io/WallClock.h"
#include "engine/math/Format.h"
#include "engine/platform/Screen.h"
#include "scenes/LevelScene.h"
#include "scenes/MainMenuScene.h"

namespace Delvon::Scenes {
namespace {

// How often things happen, per second of game time. Most levels are short: the chaos ends them
// after about 4 s on average, so a soak goes through many loads and restarts. One in twenty is
// played to its own end (all dug, time up or out of energy). The records are saved every few
// seconds by a focus loss, a pause or a quit.
constexpr double LongLevelChance = 0.05;
// Multiplied by the frame time for a chance per frame: at 60 frames a second, 1/15 becomes 1/900.
// The three ways out of a level add up to 7/30 per second, a mean of about 4.3 s.
constexpr double RestartsPerSecond = 1.0 / 15;
constexpr double ReloadsPerSecond = 1.0 / 10;
constexpr double MenuVisitsPerSecond = 1.0 / 15;
constexpr double FocusLossesPerSecond = 1.0 / 8;
constexpr double PausesPerSecond = 1.0 / 10;

// Per frame while wild (or in the menu).
constexpr double PressChance = 0.02;
constexpr double LiftChance = 0.04;
constexpr double DragChance = 0.5;
constexpr double TapChance = 0.005;
constexpr double MouseChance = 0.3;  // of a finger's chances, for the mouse
constexpr double ButtonChanceInLevel = 0.01;
constexpr double ButtonChanceInMenu = 0.05;

constexpr int FingerCount = 4;  // finger ids 1..4; the autopilot uses 11
constexpr int ButtonFingerId = 5;
constexpr int TapFingerId = 9;
constexpr float DragStepPixels = 80;

}  // namespace

ChaosSession::ChaosSession(Engine::HeadlessHost& host, ChaosOptions options)
    : host(host), options(options), random(options.seed) {
  for (int id = 1; id <= FingerCount; ++id) fingers.push_back(Finger{id, false, {}});
}

ChaosSession::~ChaosSession() = default;

// Compares a 32-bit draw with the probability times 2^32; the strict comparison makes 0 never true
// and 1 always true.
bool ChaosSession::Chance(double probability) {
  return static_cast<double>(random()) < probability * 4294967296.0;
}

int ChaosSession::Between(int min, int max) {
  return min + static_cast<int>(random() % static_cast<uint32_t>(max - min + 1));
}

Engine::Vector2 ChaosSession::AnyPoint() {
  const auto unit = [this] { return static_cast<float>(random() >> 8) / 16777216.0f; };
  // Braces evaluate left to right, so x takes the first draw; as arguments in parentheses the
  // order would be up to the compiler.
  return {unit() * static_cast<float>(Engine::Screen::Width()),
          unit() * static_cast<float>(Engine::Screen::Height())};
}

void ChaosSession::Fail(std::string invariant) {
  if (failure) return;
  failure = ChaosFailure{levelsStarted, host.FramesRun(), std::move(invariant)};
}

std::optional<ChaosFailure> ChaosSession::Run(
    const std::function<bool(const LevelResult&)>& levelEnded) {
  onLevel = levelEnded;
  loaded = Engine::SceneManager::SceneLoaded().Subscribe(
      [this](const Engine::SceneInfo& info) { loadedScene = info.name; });
  unloaded = Engine::SceneManager::SceneUnloaded().Subscribe([this](const Engine::SceneInfo&) {
    if (auto broken = invariants.AtSceneUnload(LeftoverSample::Take())) Fail(*broken);
  });
  StartApp();
  while (!failure && !stopped && levelsEnded < options.levels) {
    BeforeFrame();
    if (failure) break;
    host.Frame();
    AfterFrame();
  }
  // Leave as a phone app is left: sent to the background, then closed.
  host.SetFocus(false);
  host.SetPause(true);
  host.Quit();
  // Comes after the quit, which saves the records of a level ended in the last frame.
  Report();
  if (auto broken = invariants.AfterQuit(LeftoverSample::Take())) Fail(*broken);
  loaded = {};
  unloaded = {};
  return failure;
}

void ChaosSession::StartApp() {
  // The clock carries on from where the last run of the app left it.
  const double elapsed = host.FramesRun() * static_cast<double>(host.FrameTime());
  // Counts from the first start, not from the last restart: 9000 frames at 1/60 s put the clock
  // 150 s past clockStart.
  Engine::WallClock::StartAt(options.clockStart +
                             std::llround(elapsed * Engine::WallClock::TicksPerSecond));
  for (Finger& finger : fingers) finger.down = false;
  mouse.down = false;
  buttonFinger = 0;
  unfocusedFramesLeft = pausedFramesLeft = 0;
  wild = false;
  // Zero makes the next countdown step run out at once and flip wild to true, so a started app
  // opens with a wild stretch.
  modeFramesLeft = 0;
  if (!host.Start(LevelSceneName)) {
    Fail("the app did not start");
    return;
  }
  // The records just loaded are checked too: lifetime coins must not fall across a restart.
  invariants.BeginLevel();
  if (auto broken = invariants.AfterFrame(FrameSample::Take())) Fail(*broken);
  if (loadedScene) OnSceneLoaded(*loadedScene);
}

void ChaosSession::Restart() {
  host.Quit();
  if (auto broken = invariants.AfterQuit(LeftoverSample::Take())) {
    Fail(*broken);
    return;
  }
  StartApp();
}

void ChaosSession::OnSceneLoaded(const std::string& name) {
  loadedScene.reset();
  if (inLevel) EndLevel("scene_changed");  // the game itself left the level
  if (name != LevelSceneName) return;
  session.Attach();
  playToEnd = Chance(LongLevelChance);
  inLevel = true;
  levelFrames = 0;
  ++levelsStarted;
}

void ChaosSession::EndLevel(const char* reason) {
  // Hands on a level that is still waiting first, as unreported has room for one.
  Report();
  LevelResult result = session.Result();
  if (reason) result.end = reason;
  // Cleared before the scene changes, so the load that follows is not taken for one the game made
  // by itself.
  inLevel = false;
  framesOutsideLevel = 0;
  ++levelsEnded;
  unreported = std::move(result);
}

void ChaosSession::Report() {
  if (!unreported) return;
  const LevelResult result = std::move(*unreported);
  unreported.reset();
  if (onLevel && !onLevel(result)) stopped = true;
}

void ChaosSession::BeforeFrame() {
  const double frameTime = host.FrameTime();
  if (unfocusedFramesLeft > 0) {
    // With 1 drawn, focus comes back before the next frame, so it is lost for exactly one. No new
    // loss is drawn while this counts.
    if (--unfocusedFramesLeft == 0) host.SetFocus(true);
  } else if (Chance(FocusLossesPerSecond * frameTime)) {
    host.SetFocus(false);
    unfocusedFramesLeft = Between(1, 120);
  }
  if (pausedFramesLeft > 0) {
    if (--pausedFramesLeft == 0) host.SetPause(false);
  } else if (Chance(PausesPerSecond * frameTime)) {
    host.SetPause(true);
    pausedFramesLeft = Between(1, 30);
  }

  if (Corvane::Development::Console::DevelopmentConsole::IsActive()) {
    // Zero here means the console was just found open: this frame draws the delay, later ones
    // count it down.
    if (consoleFramesLeft == 0) {
      consoleFramesLeft = Between(30, 300);
    } else if (--consoleFramesLeft == 0) {
      Corvane::Development::Console::DevelopmentConsole::SetActive(false);
    }
  } else {
    consoleFramesLeft = 0;
  }

  if (inLevel && !playToEnd) {
    if (Chance(RestartsPerSecond * frameTime)) {
      // The figures are taken before the quit ends the app, and handed on after it.
      EndLevel("restarted");
      Restart();
      Report();  // the quit saved
      return;
    }
    if (Chance(ReloadsPerSecond * frameTime)) {
      EndLevel("reloaded");
      Engine::SceneManager::LoadScene(LevelSceneName);
      return;
    }
    if (Chance(MenuVisitsPerSecond * frameTime)) {
      EndLevel("main_menu");
      Engine::SceneManager::LoadScene(MainMenuSceneName);
      return;
    }
  }
  // Wild stretches average 105 frames and calm ones 360, so the fingers stir in a little under a
  // quarter of a long level's frames.
  if (--modeFramesLeft <= 0) {
    wild = !wild;
    modeFramesLeft = wild ? Between(30, 180) : Between(120, 600);
  }
  if (wild || !inLevel) StirFingers();
  PressAButton();
  if (inLevel) session.BeforeFrame();
}

void ChaosSession::StirFingers() {
  // The scale applies to presses and lifts, not to drags: the mouse, at 0.3, goes down with a
  // chance of 0.006 a frame and up with 0.012. A frame brings a finger at most one of press, lift
  // or move.
  const auto stir = [this](Finger& finger, double scale, auto press, auto move, auto lift) {
    if (!finger.down) {
      if (Chance(PressChance * scale)) {
        finger.position = AnyPoint();
        finger.down = true;
        press(finger.position);
      }
    } else if (Chance(LiftChance * scale)) {
      if (Chance(0.5)) finger.position = AnyPoint();
      finger.down = false;
      lift(finger.position);
    } else if (Chance(DragChance)) {
      const Engine::Vector2 step{static_cast<float>(Between(-100, 100)) / 100.0f * DragStepPixels,
                                 static_cast<float>(Between(-100, 100)) / 100.0f * DragStepPixels};
      // Steps reach up to 80 pixels along each axis and are not clamped, so a dragged finger can
      // leave the screen.
      finger.position = Chance(0.05) ? AnyPoint() : finger.position + step;
      move(finger.position);
    }
  };
  for (Finger& finger : fingers) {
    stir(
        finger, 1.0, [&](Engine::Vector2 p) { host.TouchDown(finger.id, p); },
        [&](Engine::Vector2 p) { host.TouchMove(finger.id, p); },
        [&](Engine::Vector2 p) { host.TouchUp(finger.id, p); });
  }
  stir(
      mouse, MouseChance, [&](Engine::Vector2 p) { host.MouseDown(p); },
      [&](Engine::Vector2 p) { host.MouseMove(p); }, [&](Engine::Vector2 p) { host.MouseUp(p); });
  // A quick tap: down and up before the same frame (each shows in its own frame).
  if (Chance(TapChance)) {
    const Engine::Vector2 p = AnyPoint();
    host.TouchDown(TapFingerId, p);
    host.TouchUp(TapFingerId, p);
  }
}

void ChaosSession::PressAButton() {
  // One button press at a time: no other button is chosen until this one lifts, at the point where
  // it went down, even if the scene was reloaded meanwhile.
  if (buttonFinger != 0) {
    if (--buttonFramesLeft <= 0) {
      host.TouchUp(buttonFinger, buttonPoint);
      buttonFinger = 0;
    }
    return;
  }
  if (!Chance(inLevel ? ButtonChanceInLevel : ButtonChanceInMenu)) return;
  std::vector<Engine::Button*> buttons;
  // Buttons in the persistent scene are not part of the active one, so both are searched. The cast
  // gives the list a single element type.
  for (const Engine::Scene* scene : {&Engine::SceneManager::ActiveScene(),
                                     static_cast<const Engine::Scene*>(&Engine::World::PersistentScene())}) {
    for (size_t i = 0; i < scene->RootCount(); ++i) {
      const auto found = scene->Root(i)->GetComponentsInChildren<Engine::Button>();
      buttons.insert(buttons.end(), found.begin(), found.end());
    }
  }
  if (buttons.empty()) return;
  Engine::Button* button = buttons[static_cast<size_t>(Between(0, static_cast<int>(buttons.size()) - 1))];
  const auto* rect = button->GetNode().GetComponent<Engine::RectTransform>();
  if (!rect) return;
  const Engine::Rect area = rect->ScreenRect();
  // Written as negated comparisons so that a NaN size is turned away along with zero and negative
  // ones.
  if (!(area.width > 0) || !(area.height > 0)) return;
  const auto unit = [this] { return static_cast<float>(random() >> 8) / 16777216.0f; };
  buttonPoint = {area.x + unit() * area.width, area.y + unit() * area.height};
  buttonFinger = ButtonFingerId;
  buttonFramesLeft = Between(1, 12);
  host.TouchDown(buttonFinger, buttonPoint);
}

void ChaosSession::AfterFrame() {
  Report();  // a level left before this frame: its scene load, and the save with it, is done
  if (loadedScene) invariants.BeginLevel();
  if (auto broken = invariants.AfterFrame(FrameSample::Take())) {
    Fail(*broken);
    return;
  }
  if (loadedScene) {
    OnSceneLoaded(*loadedScene);
    return;
  }
  if (inLevel) {
    ++levelFrames;
    if (session.AfterFrame()) {
      EndLevel(nullptr);
      // Loading again is also what gets this level reported, after the next frame; once enough
      // levels have ended, the quit in Run does that instead.
      if (levelsEnded < options.levels) Engine::SceneManager::LoadScene(LevelSceneName);
    } else if (levelFrames > options.maxFramesPerLevel) {
      Fail(Engine::Format("the level did not end within {0} frames", options.maxFramesPerLevel));
    }
  } else if (++framesOutsideLevel > options.maxFramesPerLevel) {
    Fail(Engine::Format("no level began within {0} frames", options.maxFramesPerLevel));
  }
}

}  // namespace Delvon::Scenes
