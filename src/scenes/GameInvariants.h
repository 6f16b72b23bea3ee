#pragma once
// What must hold however the game is played, checked by the chaos soak (`delvon play --headless
// --chaos`) after every frame and at the turns of a run. Samples are plain values so a test can
// feed the checker a bad state; Take() reads each from the running game.
//
// - After every frame: coins >= 0; lifetime coins >= coins; lifetime coins never fall (across
//   levels and app restarts: the checker outlives them); energy >= 0; within one level the
//   live spot count never rises (BeginLevel starts a level).
// - Right after a scene is unloaded, when only what survives scene changes is left: no spot is
//   listed any more, and the nodes alive, the frame tasks running and the subscribers of each
//   static event (the game's and the engine's) are never more than right after the first
//   unload, so a removed component left no node, task or subscription behind.
// - After the app quit: no node is alive, no frame task runs, and no static event has more
//   subscribers than right after the first unload.
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Delvon::Scenes {

struct FrameSample {
  int coins = 0;
  int lifetimeCoins = 0;
  float energy = 0;
  int liveSpots = 0;
  static FrameSample Take();
};

// What is left between scenes (or after a quit).
struct LeftoverSample {
  std::size_t liveNodes = 0;
  int liveSpots = 0;
  std::size_t frameTasks = 0;
  std::vector<std::pair<std::string, std::size_t>> subscribers;  // event name, live subscriptions
  std::size_t tweens = 0;  // alive: with their target still there
  static LeftoverSample Take();
};

class GameInvariants {
 public:
  // Each check returns the broken invariant in words, or nothing.
  std::optional<std::string> AfterFrame(const FrameSample& sample);
  // A level was loaded: its spots may start at any count.
  void BeginLevel();
  std::optional<std::string> AtSceneUnload(const LeftoverSample& sample);
  std::optional<std::string> AfterQuit(const LeftoverSample& sample);

 private:
  std::optional<int> lifetimeCoins;
  std::optional<int> liveSpots;
  std::optional<LeftoverSample> firstUnload;
};

}  // namespace Delvon::Scenes
