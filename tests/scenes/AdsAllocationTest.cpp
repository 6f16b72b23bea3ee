// Steady frames with ads cost no allocation: the main menu with its calendar asking every frame
// whether the video skip can be offered, a failed load waiting for its retry, and a rewarded
// video on screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "CountingAllocator.h"
#include "TempFolder.h"
#include "ads/Ads.h"
#include "engine/host/HeadlessHost.h"
#include "engine/io/WallClock.h"
#include "scenes/GameRegistration.h"
#include "scenes/LevelAssets.h"
#include "scenes/MainMenuScene.h"
#include "scenes/SimulatedAds.h"
#include "engine/canvas/Button.h"
#include "sdk/ads/AdNetwork.h"

namespace {

using Corvane::Advertisements::Ads;
using Delvon::Scenes::DailyRewardSkipPlacement;

class AdsAllocation : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = DelvonTesting::MakeTempFolder("delvon-ads-allocation");
    ASSERT_FALSE(folder.empty());
    std::string error;
    ASSERT_TRUE(Delvon::Scenes::LevelAssets::Load(&error)) << error;
    Delvon::RegisterGame();
    Engine::WallClock::StartAt(*Engine::WallClock::ParseIso("2026-06-01T10:00:00"));
  }
  void TearDown() override {
    host.reset();
    Delvon::Scenes::DropSimulatedAds();
    Engine::WallClock::ResetSource();
    DelvonTesting::RemoveFolder(folder);
  }
  void StartMenu(double fillRate) {
    Delvon::Scenes::UseSimulatedAds({.fillRate = fillRate, .latencyMs = 800, .seed = 3});
    host.emplace(Engine::HeadlessHostOptions{.dataFolder = folder});
    ASSERT_TRUE(host->Start(Delvon::Scenes::MainMenuSceneName));
    host->Frame();
    ASSERT_TRUE(Delvon::Scenes::CurrentMenu().consentAccept);
    Delvon::Scenes::CurrentMenu().consentAccept->onClick.Invoke();
  }
  long long AllocationsOver(int frames) {
    const long long before = DelvonTesting::Allocations();
    host->Frames(frames);
    return DelvonTesting::Allocations() - before;
  }

  std::filesystem::path folder;
  std::optional<Engine::HeadlessHost> host;
};

TEST_F(AdsAllocation, TheMenuAsksEveryFrameForFree) {
  for (const double fillRate : {1.0, 0.0}) {  // loaded, and failing its loads and retries
    SCOPED_TRACE(fillRate);
    StartMenu(fillRate);
    host->Frames(60 * 4);  // the loads answered, the calendar open, the pop-ins settled
    EXPECT_EQ(Ads::CanShowRewardedVideo(std::string(DailyRewardSkipPlacement)), fillRate > 0);
    EXPECT_EQ(AllocationsOver(120), 0);
    host.reset();
    Delvon::Scenes::DropSimulatedAds();
  }
}

TEST_F(AdsAllocation, ARewardedVideoOnScreenCostsNothingAFrame) {
  StartMenu(1.0);
  ASSERT_TRUE(host->RunUntil([] { return Ads::CanShowRewardedVideo(std::string(DailyRewardSkipPlacement)); }, 120));
  int results = 0;
  Ads::ShowRewardedVideo(std::string(DailyRewardSkipPlacement), [&](auto) { ++results; });
  host->Frames(10);
  ASSERT_TRUE(Sdk::Ads::AdNetwork::Current().IsShowingAd());
  EXPECT_EQ(AllocationsOver(120), 0);
  EXPECT_TRUE(Sdk::Ads::AdNetwork::Current().IsShowingAd());
}

}  // namespace
