#pragma once
// What must hold however the game is played, checked by the chaos soak (`delvon play --headless
// --chaos`) after every frame and at the turns of a run. Samples are plain values so a test can
// feed the checker a bad state; Take() reads each from the running game.
//
// - After every frame: coins >= 0; lifetime coins >= coins; lifetime coins never fall (across
//   levels and app restarts: the checker outlives them); energy >= 0; within one level the
//   live spot count never rises (BeginLevel starts a level).
// - After the first frame of every level: the running frame tasks and the subscribers of the
//   static events (the game's and the engine's) are what they were after the first level's
//   first frame, so a removed component left no task or subscription behind.
// - Right after a scene is unloaded: no spot is listed any more, and the nodes alive (the
//   persistent ones) never exceed the count of the first unload.
// - After the app quit: no node is alive.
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

struct LevelStartSample {
  std::size_t frameTasks = 0;
  std::vector<std::pair<std::string, std::size_t>> subscribers;  // event name, live subscriptions
  static LevelStartSample Take();
};

struct UnloadSample {
  std::size_t liveNodes = 0;
  int liveSpots = 0;
  static UnloadSample Take();
};

class GameInvariants {
 public:
  // Each check returns the broken invariant in words, or nothing.
  std::optional<std::string> AfterFrame(const FrameSample& sample);
  // A level was loaded: its spots may start at any count.
  void BeginLevel();
  std::optional<std::string> AtLevelStart(const LevelStartSample& sample);
  std::optional<std::string> AtSceneUnload(const UnloadSample& sample);
  std::optional<std::string> AfterQuit(std::size_t liveNodes);

 private:
  std::optional<int> lifetimeCoins;
  std::optional<int> liveSpots;
  std::optional<LevelStartSample> firstLevelStart;
  std::optional<std::size_t> firstUnloadNodes;
};

}  // namespace Delvon::Scenes
