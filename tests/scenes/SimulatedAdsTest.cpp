// `play --ads`: the game's start-up installs no ad provider; the simulated-ads build installs the
// three over the network at every app start, with the daily-reward skip placement, and the
// facade then answers with ads.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "ads/Ads.h"
#include "engine/host/HeadlessHost.h"
#include "engine/io/WallClock.h"
#include "engine/platform/Device.h"
#include "scenes/GameRegistration.h"
#include "scenes/LevelAssets.h"
#include "scenes/SimulatedAds.h"
#include "sdk/ads/AdNetwork.h"

namespace {

using Corvane::Advertisements::AdResult;
using Corvane::Advertisements::Ads;
using Delvon::Scenes::DailyRewardSkipPlacement;

// Runs the registered game in a headless host and asks the ads facade what it can show, first with
// nothing installed, then with simulated ads at a fill rate of 1 and of 0. A test calls
// UseSimulatedAds before it builds its host, because the providers are installed while the host
// starts. Facade and network are reached through static calls, so state can outlive a host, and
// teardown undoes the switch and the clock source. Outcomes are gathered by a callback and
// compared as a whole list, so both their order and their number count.
class SimulatedAds : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = DelvonTesting::MakeTempFolder("delvon-ads");
    ASSERT_FALSE(folder.empty());
    std::string error;
    ASSERT_TRUE(Delvon::Scenes::LevelAssets::Load(&error)) << error;
    Delvon::RegisterGame();
    // The parsed value is dereferenced unchecked, so the text must stay one that ParseIso accepts.
    Engine::WallClock::StartAt(*Engine::WallClock::ParseIso("2026-06-01T10:00:00"));
  }
  void TearDown() override {
    Delvon::Scenes::DropSimulatedAds();
    Engine::WallClock::ResetSource();
    DelvonTesting::RemoveFolder(folder);
  }
  std::filesystem::path folder;
};

TEST_F(SimulatedAds, WithoutTheBuildTheFacadeAnswersNoAd) {
  Engine::HeadlessHost host({.dataFolder = folder});
  ASSERT_TRUE(host.Start());
  host.RunFor(3.0f);
  EXPECT_FALSE(Ads::IsInitialized());
  EXPECT_FALSE(Ads::CanShowRewardedVideo(std::string(DailyRewardSkipPlacement)));
  std::vector<AdResult> results;
  Ads::ShowRewardedVideo(std::string(DailyRewardSkipPlacement), [&](AdResult r) { results.push_back(r); });
  // No frame runs between the show and this check, so the callback has to be called before
  // ShowRewardedVideo returns.
  EXPECT_EQ(results, std::vector<AdResult>{AdResult::Failed});
}

TEST_F(SimulatedAds, TheBuildShowsTheDailyRewardSkipVideoToItsEndAtEveryStart) {
  Delvon::Scenes::UseSimulatedAds({.fillRate = 1.0, .latencyMs = 500, .seed = 3});
  // The second host starts over the same folder without another UseSimulatedAds call, so the
  // providers must be installed again by the start itself.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    Engine::HeadlessHost host({.dataFolder = folder});
    ASSERT_TRUE(host.Start());
    EXPECT_TRUE(Ads::Enabled);
    EXPECT_TRUE(Engine::Device::RunsOnDevice()) << "the facade's device test passes only in this build";
    EXPECT_FALSE(Ads::CanShowRewardedVideo(std::string(DailyRewardSkipPlacement))) << "still loading";
    ASSERT_TRUE(host.RunUntil([] { return Ads::CanShowRewardedVideo(std::string(DailyRewardSkipPlacement)); }, 60))
        << "a fill rate of 1 fills every load";
    std::vector<AdResult> results;
    Ads::ShowRewardedVideo(std::string(DailyRewardSkipPlacement), [&](AdResult r) { results.push_back(r); });
    EXPECT_TRUE(Sdk::Ads::AdNetwork::Current().IsShowingAd());
    // Waits for two outcomes, as Success comes before Closed. If the 1800 frames (30 s) run out,
    // the comparison below reports it.
    host.RunUntil([&] { return results.size() >= 2; }, 60 * 30);
    EXPECT_EQ(results, (std::vector<AdResult>{AdResult::Success, AdResult::Closed}));
  }
}

// The fill rate asked for is what the build's units meet, though they are the network's test
// units: at 0 no load of any kind fills, the retries included, and no video is ever offered.
TEST_F(SimulatedAds, AFillRateOfNoneFillsNoUnitTheBuildLoads) {
  Delvon::Scenes::UseSimulatedAds({.fillRate = 0.0, .latencyMs = 100, .seed = 3});
  Engine::HeadlessHost host({.dataFolder = folder});
  ASSERT_TRUE(host.Start());
  const std::string skip = DailyRewardSkipPlacement;
  // This wait is meant to run out. With 0.1 s to fail and 10 s to each retry, one placement starts
  // loads at about 0, 10.1 and 20.2 s, hence the 3 below.
  EXPECT_FALSE(host.RunUntil([&] { return Ads::CanShowRewardedVideo(skip) || Ads::CanShowRewardedVideo(); }, 60 * 25))
      << "25 s: two rounds of retries";
  const Sdk::Ads::AdNetwork& network = Sdk::Ads::AdNetwork::Current();
  EXPECT_GE(network.LoadsStarted(Sdk::Ads::AdNetwork::TestRewardedUnit), 3) << "the first loads and the retries";
  EXPECT_GE(network.LoadsStarted(Sdk::Ads::AdNetwork::TestInterstitialUnit), 1);
  std::vector<AdResult> results;
  Ads::ShowRewardedVideo(skip, [&](AdResult r) { results.push_back(r); });
  EXPECT_EQ(results, std::vector<AdResult>{AdResult::Failed});
  host.RunFor(1.0f);
  EXPECT_FALSE(network.IsShowingAd());
}

}  // namespace
