#pragma once
// The chaos soak behind `delvon play --headless --chaos`: plays levels of the real game with
// seeded random input and app events, and checks GameInvariants after every frame.
//
// The autopilot's finger keeps playing (so coins are won and records change) while, in wild
// stretches, other fingers and the mouse press, drag and lift at random places through the real
// input path of the host, and presses land inside the screen rectangles of whatever Engine
// Buttons the scene has; fingers may stay down across scene loads, as a player's can. Between
// frames the app loses and regains focus and is paused and resumed (each saves every record),
// reloads the level, goes to the main menu (whose buttons bring it back), and quits (saving)
// and starts again against the same data folder; frames go on while it is unfocused or paused,
// as a desktop window's do. Fingers that happen to be held still in threes open the tuning
// console, which takes the input from the canvases while it is shown; like a player who opened
// it by chance, the chaos closes it again after a moment. The wall clock keeps running across restarts from `clockStart`, so
// a seed (with the same data folder contents) repeats a run exactly.
//
// A level is one load of "Level". It ends by the game (all dug, time up, out of energy) or, for
// most levels after a few seconds, by the chaos: "reloaded", "main_menu" or "restarted"; one in
// twenty is left to end by itself. A scene change the game makes by itself mid-level ends it as
// "scene_changed".
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "scenes/AutoplaySession.h"
#include "scenes/GameInvariants.h"

namespace Engine {
class HeadlessHost;
}

namespace Delvon::Scenes {

struct ChaosOptions {
  uint32_t seed = 0;             // the chaos's own random source (the game's is seeded apart)
  int levels = 1;                // levels to end before the run leaves
  int maxFramesPerLevel = 60 * 1000;  // a level, or a stay in the menu, longer than this is stuck
  int64_t clockStart = 0;        // wall-clock ticks at the first start
};

struct ChaosFailure {
  int level = 0;   // the level being played (1 = the first)
  int frame = 0;   // frames run since the first start
  std::string invariant;
};

class ChaosSession {
 public:
  ChaosSession(Engine::HeadlessHost& host, ChaosOptions options);
  ~ChaosSession();
  ChaosSession(const ChaosSession&) = delete;
  ChaosSession& operator=(const ChaosSession&) = delete;

  // Starts the app on `host` (whose data folder is set), plays until `levels` levels have
  // ended or `onLevel` returns false, then leaves as a phone app is left (focus lost, paused,
  // quit). `onLevel` gets each ended level's figures once the way out of that level (a scene
  // load, a restart, the final quit) has saved the records, so what it reports is on disk.
  // Returns the first broken invariant, or nothing.
  std::optional<ChaosFailure> Run(const std::function<bool(const LevelResult&)>& onLevel);

 private:
  struct Finger {
    int id = 0;
    bool down = false;
    Engine::Vector2 position;
  };

  bool Chance(double probability);
  int Between(int min, int max);  // both included
  Engine::Vector2 AnyPoint();

  void BeforeFrame();
  void AfterFrame();
  void Fail(std::string invariant);
  void EndLevel(const char* reason);
  void Report();  // hands the ended level's figures to onLevel, once they are saved
  void Restart();
  void StartApp();
  void StirFingers();
  void PressAButton();
  void OnSceneLoaded(const std::string& name);

  Engine::HeadlessHost& host;
  ChaosOptions options;
  std::mt19937 random;
  GameInvariants invariants;
  AutoplaySession session;
  std::function<bool(const LevelResult&)> onLevel;
  std::optional<LevelResult> unreported;  // the ended level, until leaving it has saved
  std::optional<ChaosFailure> failure;
  bool stopped = false;

  int levelsEnded = 0;
  int levelsStarted = 0;
  bool inLevel = false;         // a level is being played (not yet ended)
  bool playToEnd = false;       // the chaos leaves this level to end by itself
  int levelFrames = 0;          // frames of the level being played
  int framesOutsideLevel = 0;   // frames since the last level ended
  std::optional<std::string> loadedScene;  // loaded during the last frame or start

  bool wild = false;
  int modeFramesLeft = 0;
  int unfocusedFramesLeft = 0;
  int pausedFramesLeft = 0;
  int consoleFramesLeft = 0;    // frames until the chaos closes a console it opened, 0 when shut
  std::vector<Finger> fingers;
  Finger mouse;
  int buttonFinger = 0;         // the finger on a button, 0 when none
  Engine::Vector2 buttonPoint;
  int buttonFramesLeft = 0;

  Engine::Subscription loaded, unloaded;
};

}  // namespace Delvon::Scenes
