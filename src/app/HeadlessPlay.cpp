#include "app/HeadlessPlay.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <random>
#include <string>
#include <string_view>

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/host/HeadlessHost.h"
#include "engine/io/DataFolder.h"
#include "engine/io/WallClock.h"
#include "scenes/AutoplaySession.h"
#include "scenes/MainMenuScene.h"
#include "scenes/MenuPilot.h"
#include "scenes/ChaosSession.h"
#include "scenes/GameRegistration.h"
#include "scenes/LevelAssets.h"
#include "scenes/LevelScene.h"
#include "scenes/SimulatedAds.h"

namespace Delvon::App {
namespace {

// The level lines on stdout. The first failed write is kept, and nothing more is written.
class LineOutput {
 public:
  LineOutput() {
    // With stdout closed the next file the game opens would get its descriptor and the level
    // lines would land in it (a record, an asset): park /dev/null there instead.
    if (::fcntl(STDOUT_FILENO, F_GETFD) == -1 && errno == EBADF) {
      const int null = ::open("/dev/null", O_WRONLY);
      if (null >= 0 && null != STDOUT_FILENO) {
        ::dup2(null, STDOUT_FILENO);
        ::close(null);
      }
      failure = "stdout is closed";
    }
  }

  bool Ok() const { return failure.empty(); }
  const std::string& Failure() const { return failure; }

  // Writes `line` and a newline and flushes, so a reader sees each level as it ends.
  void Write(std::string_view line) {
    if (!Ok()) return;
    std::string text(line);
    text += '\n';
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
      failure = std::string("cannot write to stdout (") + std::strerror(errno) + ")";
      std::clearerr(stdout);
    }
  }

 private:
  std::string failure;
};

// Leave as a phone app is left: sent to the background, then closed (every record is saved).
void Leave(Engine::HeadlessHost& host) {
  host.SetFocus(false);
  host.SetPause(true);
  host.Quit();
}

// The run's status once it has left: 1 with one line on stderr when its lines or its records
// did not all reach their files.
int FinalStatus(const LineOutput& output, int failedWritesBefore) {
  std::string problems;
  if (!output.Ok()) problems = "the level lines are incomplete: " + output.Failure();
  const int failedWrites = Engine::DataFolder::FailedWrites() - failedWritesBefore;
  if (failedWrites > 0) {
    if (!problems.empty()) problems += "; ";
    problems += "records could not be saved in " + Engine::DataFolder::Path().string() + " (" +
                std::to_string(failedWrites) + " failed writes, see the errors above)";
  }
  if (problems.empty()) return 0;
  std::cerr << "delvon: " << problems << "\n";
  return 1;
}

// A level ends by its timer at the latest; ten times its length is a stuck game.
int MaxFramesPerLevel(int fps) {
  return static_cast<int>(Scenes::LevelAssets::Current().Timer.Duration * 10 + 60) * fps;
}

int RunChaos(const HeadlessPlayOptions& options, Engine::HeadlessHost& host, LineOutput& output,
             int failedWritesBefore) {
  uint32_t seed = 0;
  if (options.seed) {
    seed = *options.seed;
  } else {
    seed = std::random_device()();
    std::cerr << "seed " << seed << "\n";
  }
  Engine::Random::InitState(seed);
  Scenes::ChaosOptions chaos;
  chaos.seed = seed;
  chaos.levels = options.levels;
  chaos.maxFramesPerLevel = MaxFramesPerLevel(options.fps);
  chaos.clockStart = options.clockTicks ? *options.clockTicks
                                        : Engine::WallClock::ParseIso(ChaosClockStart).value_or(0);
  Scenes::ChaosSession session(host, chaos);
  const auto failure = session.Run([&](const Scenes::LevelResult& result) {
    output.Write(result.ToJson());
    return output.Ok();
  });
  if (failure) {
    std::cerr << "delvon: chaos seed " << seed << ", level " << failure->level << ", frame "
              << failure->frame << ": " << failure->invariant << "\n";
    return 1;
  }
  return FinalStatus(output, failedWritesBefore);
}

}  // namespace

int RunHeadlessPlay(const HeadlessPlayOptions& options) {
  // A reader that went away makes writes fail with EPIPE instead of killing the run before
  // it has saved.
  std::signal(SIGPIPE, SIG_IGN);
  LineOutput output;
  const int failedWritesBefore = Engine::DataFolder::FailedWrites();

  std::string error;
  if (!Scenes::LevelAssets::Load(&error)) {
    std::cerr << "delvon: " << error << "\n";
    return 1;
  }
  RegisterGame();
  if (options.ads)
    Scenes::UseSimulatedAds({.fillRate = options.adsFillRate,
                             .latencyMs = options.adsLatencyMs,
                             .seed = options.seed.value_or(1)});
  Engine::HeadlessHostOptions hostOptions;
  hostOptions.frameTime = 1.0f / static_cast<float>(options.fps);
  if (!options.dataDir.empty()) hostOptions.dataFolder = options.dataDir;
  Engine::HeadlessHost host(hostOptions);
  // The ad network goes before the host, whichever way the run ends.
  struct DropAds {
    ~DropAds() { Scenes::DropSimulatedAds(); }
  } dropAds;
  if (options.chaos) return RunChaos(options, host, output, failedWritesBefore);

  if (options.clockTicks) Engine::WallClock::StartAt(*options.clockTicks);
  Engine::Random::InitState(options.seed ? *options.seed
                                         : static_cast<uint32_t>(Engine::WallClock::Now()));
  if (!host.Start(options.fromMenu ? Scenes::MainMenuSceneName : Scenes::LevelSceneName)) {
    std::cerr << "delvon: the game did not start (see the errors above)\n";
    return 1;
  }
  const int maxFrames = MaxFramesPerLevel(options.fps);
  int dailyClaimed = 0;
  if (options.fromMenu) {
    Scenes::MenuPilot menu;
    if (!menu.Play(host, maxFrames)) {
      std::cerr << "delvon: the main menu's Play did not load the level within " << maxFrames << " frames\n";
      Leave(host);
      return 1;
    }
    dailyClaimed = menu.Claimed();
  }
  // Each level is played through its end screen: its continue button loads the next one.
  Scenes::AutoplaySession session;
  session.throughEndScreen = true;
  for (int level = 1; level <= options.levels && output.Ok(); ++level) {
    session.Attach(level == 1 ? dailyClaimed : 0);
    const auto result = session.PlayLevel(host, maxFrames);
    if (!result) {
      std::cerr << "delvon: level " << level << " did not end within " << maxFrames << " frames\n";
      Leave(host);
      return 1;
    }
    if (!session.LeftThroughContinue()) {
      std::cerr << "delvon: level " << level << " ended, but its end screen offered no continue\n";
      Leave(host);
      return 1;
    }
    output.Write(result->ToJson());
  }
  Leave(host);
  return FinalStatus(output, failedWritesBefore);
}

}  // namespace Delvon::App
