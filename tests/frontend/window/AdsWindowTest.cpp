// With the simulated-ads build, a rewarded video asked for in the level covers the window with
// the network's panel and its close control.
#include <gtest/gtest.h>

#include <string>

#include "WindowTesting.h"
#include "ads/Ads.h"
#include "engine/core/Random.h"
#include "engine/io/WallClock.h"
#include "frontend/WindowHost.h"
#include "scenes/GameRegistration.h"
#include "scenes/LevelAssets.h"
#include "scenes/LevelScene.h"
#include "scenes/SimulatedAds.h"
#include "sdk/ads/AdNetwork.h"

namespace {

using Corvane::Advertisements::Ads;

TEST(AdsWindow, ARewardedVideoCoversTheLevelWithItsPanel) {
  DELVON_REQUIRE_DISPLAY();
  const auto folder = WindowTesting::TempFolder("ads");
  std::string error;
  ASSERT_TRUE(Delvon::Scenes::LevelAssets::Load(&error)) << error;
  Delvon::RegisterGame();
  Delvon::Scenes::UseSimulatedAds({.fillRate = 1.0, .latencyMs = 300, .seed = 1});
  Engine::Random::InitState(3);
  Engine::WallClock::StartAt(*Engine::WallClock::ParseIso("2026-06-01T10:00:00"));

  Engine::Frontend::WindowHostOptions options;
  options.dataFolder = folder / "data";
  options.screenshot = folder / "ad.png";
  options.window.width = 640;  // a quarter of the usual window's fill; the panel covers any size
  options.window.height = 360;
  options.frames = 40;  // the video is asked for after about 20 frames and shows from the next
  const std::string placement = Delvon::Scenes::DailyRewardSkipPlacement;
  bool asked = false, showing = false;
  options.beforeFrame = [&] {
    if (!asked && Ads::CanShowRewardedVideo(placement)) {
      Ads::ShowRewardedVideo(placement, {});
      asked = true;
    }
  };
  options.afterFrame = [&] { showing = Sdk::Ads::AdNetwork::Current().IsShowingAd(); };
  ASSERT_EQ(Engine::Frontend::WindowHost(std::move(options)).Run(Delvon::Scenes::LevelBuildIndex), 0);
  Delvon::Scenes::DropSimulatedAds();
  ASSERT_TRUE(asked) << "the video never became available";
  EXPECT_TRUE(showing);

  const WindowTesting::Png shot(folder / "ad.png");
  ASSERT_TRUE(shot.Loaded());
  // The panel is a near-black blue over the whole window, the island's greens gone.
  ASSERT_EQ(shot.Width(), 640);
  for (const auto& [x, y] : {std::pair{320, 100}, std::pair{150, 260}, std::pair{500, 310}}) {
    const WindowTesting::Rgb pixel = shot.At(x, y);
    EXPECT_LT(pixel.Brightness(), 150) << x << "," << y;
    EXPECT_LE(pixel.g, pixel.b + 10) << x << "," << y;
  }
}

}  // namespace
