#include "app/HeadlessPlay.h"

#include <iostream>

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/host/HeadlessHost.h"
#include "engine/io/WallClock.h"
#include "scenes/AutoplaySession.h"
#include "scenes/GameRegistration.h"
#include "scenes/LevelAssets.h"
#include "scenes/LevelScene.h"

namespace Delvon::App {

int RunHeadlessPlay(const HeadlessPlayOptions& options) {
  std::string error;
  if (!Scenes::LevelAssets::Load(&error)) {
    std::cerr << "delvon: " << error << "\n";
    return 1;
  }
  RegisterGame();
  if (options.clockTicks) Engine::WallClock::StartAt(*options.clockTicks);
  Engine::Random::InitState(options.seed ? *options.seed
                                         : static_cast<uint32_t>(Engine::WallClock::Now()));

  Engine::HeadlessHostOptions hostOptions;
  hostOptions.frameTime = 1.0f / static_cast<float>(options.fps);
  if (!options.dataDir.empty()) hostOptions.dataFolder = options.dataDir;
  Engine::HeadlessHost host(hostOptions);
  if (!host.Start(Scenes::LevelSceneName)) return 1;

  // A level ends by its timer at the latest; ten times its length is a stuck game.
  const int maxFrames =
      static_cast<int>(Scenes::LevelAssets::Current().Timer.Duration * 10 + 60) * options.fps;
  Scenes::AutoplaySession session;
  for (int level = 1; level <= options.levels; ++level) {
    session.Attach();
    const auto result = session.PlayLevel(host, maxFrames);
    if (!result) {
      std::cerr << "delvon: level " << level << " did not end within " << maxFrames << " frames\n";
      host.Quit();
      return 1;
    }
    std::cout << result->ToJson() << std::endl;
    if (level < options.levels) {
      Engine::SceneManager::LoadScene(Scenes::LevelSceneName);
      host.Frame();
    }
  }
  // Leave as a phone app is left: sent to the background, then closed.
  host.SetFocus(false);
  host.SetPause(true);
  host.Quit();
  return 0;
}

}  // namespace Delvon::App
