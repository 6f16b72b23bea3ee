/*
 * Plays one simulated player from a single seed and reports each finished level as a JSON line.
 * PlayBalancePlayer alternates sessions and absences: it sets the wall clock, starts the host,
 * plays a drawn number of levels, then moves its clock on and quits. One host with one data folder
 * serves the whole run, so later sessions start from what earlier ones saved. The schedule comes
 * from PlayerDraws, whose draws must stay in the same order for a seed to repeat.
 */
#include "scenes/BalanceRun.h"

#include <cmath>
#include <memory>
#include <random>

#include "engine/core/Random.h"
#include "engine/host/HeadlessHost.h"
#include "engine/io/WallClock.h"
#include "engine/math/Format.h"
#include "scenes/HumanPilot.h"
#include "scenes/LevelAssets.h"
#include "scenes/LevelScene.h"

namespace Delvon::Scenes {
namespace {

// A player's own stream: the run's draws never touch the game's random source.
class PlayerDraws {
 public:
  explicit PlayerDraws(uint32_t seed) : random(seed ^ 0x2545f491u) {}
  // Dropping 5 of the 32 bits leaves 27, divided by 2^27: a fraction from 0 to just under 1, so
  // Uniform(2, 20) stays below 20.
  double Uniform(double low, double high) {
    return low + (high - low) * static_cast<double>(random() >> 5) / static_cast<double>(1u << 27);
  }
  // Needs high >= low, as the span is the divisor. Between(2, 6) takes the remainder by 5, 0 to 4,
  // and adds 2.
  int Between(int low, int high) {  // both included
    return low + static_cast<int>(random() % static_cast<uint32_t>(high - low + 1));
  }

 private:
  std::mt19937 random;
};

void Leave(Engine::HeadlessHost& host) {
  host.SetFocus(false);
  host.SetPause(true);
  host.Quit();
}

}  // namespace

uint32_t PlayerSeed(uint32_t runSeed, int player) {
  // splitmix32-like mixing, so neighbouring players get unrelated seeds.
  uint32_t z = runSeed * 0x9e3779b9u + static_cast<uint32_t>(player) * 0x85ebca6bu + 0x6a09e667u;
  z = (z ^ (z >> 16)) * 0x7feb352du;
  z = (z ^ (z >> 15)) * 0x846ca68bu;
  z ^= z >> 16;
  return z == 0 ? 1 : z;
}

// ToJson must end with the object's closing brace, as the last character is cut off to append
// members; the format's doubled brace then closes the object again.
std::string BalanceLine(const LevelResult& result, int player) {
  std::string line = result.ToJson();
  line.pop_back();  // the closing brace
  line += Engine::Format(",\"player\":{0},\"time_used\":{1},\"island_seed\":{2},\"caught_digging\":{3},"
                         "\"catch_warning\":{4}}}",
                         player, result.timeUsed, result.islandSeed, result.caughtDigging ? "true" : "false",
                         result.catchWarning ? Engine::Format("{0}", *result.catchWarning) : std::string("null"));
  return line;
}

std::string PlayBalancePlayer(const BalancePlayerOptions& options,
                              const std::function<void(const std::string&)>& onLine) {
  PlayerDraws draws(options.seed);
  const int day = draws.Between(1, 30);
  // Drawn as minutes since midnight and split below: 1000 gives 16:40.
  const int minuteOfDay = draws.Between(7 * 60, 23 * 60);
  int64_t clock = Engine::WallClock::FromDateTime(2026, 6, day, minuteOfDay / 60, minuteOfDay % 60);

  Engine::HeadlessHostOptions hostOptions;
  hostOptions.frameTime = 1.0f / static_cast<float>(options.fps);
  hostOptions.dataFolder = options.dataFolder;
  Engine::HeadlessHost host(hostOptions);
  Engine::Random::InitState(options.seed);

  std::unique_ptr<HumanPilot> human;
  // With the perfect pilot this stays null, and so does the session's style. It is declared before
  // the session, so it outlives the pointer held there.
  if (options.pilot == BalancePilot::Human) human = std::make_unique<HumanPilot>(options.seed);
  AutoplaySession session;
  session.throughEndScreen = true;
  session.style = human.get();
  // A level ends by its timer at the latest; ten times its length is a stuck game.
  const int maxFrames = static_cast<int>(LevelAssets::Current().Timer.Duration * 10 + 60) * options.fps;

  int level = 0;
  while (level < options.levels) {
    Engine::WallClock::StartAt(clock);
    if (!host.Start(LevelSceneName)) return "the game did not start";
    const int sessionLevels = draws.Between(2, 6);
    for (int i = 0; i < sessionLevels && level < options.levels; ++i) {
      ++level;
      session.Attach();
      std::optional<LevelResult> result = session.PlayLevel(host, maxFrames);
      if (!result) {
        Leave(host);
        return Engine::Format("level {0} did not end within {1} frames", level, maxFrames);
      }
      if (!session.LeftThroughContinue()) {
        Leave(host);
        return Engine::Format("level {0} ended ({1}, the end screen read \"{2}\"), but its end screen offered no continue",
                              level, result->end, result->endScreenReason);
      }
      // The line carries the count over the whole run, whatever number the session gave the
      // result.
      result->level = level;
      onLine(BalanceLine(*result, options.player));
    }
    // Away for a while: the clock moves on from where this session left it.
    clock = Engine::WallClock::Now() +
            std::llround(draws.Uniform(2, 20) * 3600.0 * static_cast<double>(Engine::WallClock::TicksPerSecond));
    Leave(host);
  }
  return {};
}

}  // namespace Delvon::Scenes
