// The simulated ad network: loads answer after their latency with a seeded fill, a repeated
// load continues the one under way, shown ads close after their time (a rewarded one earns its
// reward first), the panel's close control closes early without a reward, and the events come
// from the background executor's thread.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "AdFixture.h"
#include "engine/canvas/Button.h"
#include "sdk/ads/AdOverlay.h"

namespace {

using Sdk::Ads::AdNetwork;
using Sdk::Ads::AdNetworkSettings;
using Sdk::Ads::AdOverlay;
using Sdk::Ads::AdRequestBuilder;
using Sdk::Ads::InterstitialAd;
using Sdk::Ads::RewardedAd;

// Works on ad objects directly, without the placement providers: a test installs a network with
// chosen settings, creates an ad, hooks its events and runs frames until they have arrived. Record
// turns the events into short texts in a Recorder, so one comparison covers their order, number
// and messages. Ads are waited for until loaded before they are shown, except where the refusal is
// the point. The last test swaps in a real worker thread and therefore waits by wall time and
// counts with atomics.
constexpr const char* OwnUnit = "own-unit/1";

// Events as they arrive, from whichever thread raises them.
struct Recorder {
  // Guards events, which a worker thread may append to while the test thread reads.
  std::mutex mutex;
  std::vector<std::string> events;
  void Add(std::string event) {
    const std::lock_guard lock(mutex);
    events.push_back(std::move(event));
  }
  // Returns a copy made under the lock. A reference would let the caller read the list after the
  // lock is released.
  std::vector<std::string> Events() {
    const std::lock_guard lock(mutex);
    return events;
  }
};

// The handlers hold the recorder by reference, so it must live as long as events can arrive. Only
// events raised after this call are seen: hooking an ad that has already loaded leaves "loaded"
// out of the list.
template <class Ad>
void Record(Ad& ad, Recorder& recorder) {
  ad.OnAdLoaded.Add([&] { recorder.Add("loaded"); });
  ad.OnAdFailedToLoad.Add([&](const std::string& message) { recorder.Add("failed: " + message); });
  ad.OnAdOpening.Add([&] { recorder.Add("opening"); });
  ad.OnAdClosed.Add([&] { recorder.Add("closed"); });
  // The body is left out for other ad types, so they need not have these two events for the
  // template to compile.
  if constexpr (std::is_same_v<Ad, RewardedAd>) {
    ad.OnAdFailedToShow.Add([&](const std::string& message) { recorder.Add("failed to show: " + message); });
    ad.OnUserEarnedReward.Add([&](const Sdk::Ads::Reward&) { recorder.Add("reward"); });
  }
}

class AdNetworkTest : public AdTesting::AdFixture {};

TEST_F(AdNetworkTest, ALoadAnswersOnlyAfterItsLatency) {
  Network({.latencyMs = 500});
  auto ad = InterstitialAd::Create(OwnUnit);
  Recorder recorder;
  Record(*ad, recorder);
  ad->LoadAd(AdRequestBuilder().Build());
  // 0.4 s is short of the 0.5 s latency, and the 0.2 s that follow bring the total to 0.6 s, just
  // past it.
  host.RunFor(0.4f);
  EXPECT_FALSE(ad->IsLoaded());
  EXPECT_TRUE(recorder.Events().empty());
  host.RunFor(0.2f);
  EXPECT_TRUE(ad->IsLoaded());
  EXPECT_EQ(recorder.Events(), std::vector<std::string>{"loaded"});
}

TEST_F(AdNetworkTest, ALoadAskedForEveryFrameContinuesTheOneUnderWay) {
  Network({.latencyMs = 500});
  auto ad = RewardedAd::Create(OwnUnit);
  Recorder recorder;
  Record(*ad, recorder);
  // Asking every frame must not restart the wait: the first request answers on time.
  ASSERT_TRUE(RunUntil(
      [&] {
        // The request sits inside the condition, so it is repeated at each check. The limit of 0.6
        // s is only 0.1 s above the latency, so a wait that started over would run out.
        ad->LoadAd(AdRequestBuilder().Build());
        return ad->IsLoaded();
      },
      0.6f));
  EXPECT_EQ(AdNetwork::Current().LoadsStarted(OwnUnit), 1);
  EXPECT_EQ(recorder.Events(), std::vector<std::string>{"loaded"});
}

// One row of the fill test. expected is the single event text the load must raise, and "loaded"
// also means that IsLoaded has to be true afterwards. testUnitsAlwaysFill comes last with a
// default, so only the rows that switch it off mention it.
struct FillCase {
  const char* name;
  double fillRate;
  const char* unit;
  bool unitFails;
  std::string expected;
  bool testUnitsAlwaysFill = true;
};

class AdNetworkFillTest : public AdNetworkTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(AdNetworkFillTest, FillsAsConfigured) {
  const FillCase& c = GetParam();
  AdNetwork& network =
      Network({.fillRate = c.fillRate, .latencyMs = 100, .testUnitsAlwaysFill = c.testUnitsAlwaysFill});
  if (c.unitFails) network.SetUnitFaults(c.unit, {.failLoads = true});
  auto ad = InterstitialAd::Create(c.unit);
  Recorder recorder;
  Record(*ad, recorder);
  ad->LoadAd(AdRequestBuilder().Build());
  ASSERT_TRUE(RunUntil([&] { return !recorder.Events().empty(); }, 1.0f));
  EXPECT_EQ(recorder.Events(), std::vector<std::string>{c.expected});
  EXPECT_EQ(ad->IsLoaded(), c.expected == "loaded");
}

// Rates of 0 and 1 leave nothing to the draw. At 0 an own unit gets no fill while a test unit
// still loads, unless the last field is false. The final row fails at a rate of 1 with a message
// of its own, as a unit fault overrides the fill.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdNetworkFillTest,
    ::testing::Values(FillCase{"OwnUnitAtFullFill", 1.0, OwnUnit, false, "loaded"},
                      FillCase{"OwnUnitAtNoFill", 0.0, OwnUnit, false, std::string("failed: ") + AdNetwork::NoFillMessage},
                      FillCase{"TestUnitFillsAtNoFill", 0.0, AdNetwork::TestInterstitialUnit, false, "loaded"},
                      FillCase{"TestUnitAtNoFillWhenTheRateAppliesToIt", 0.0, AdNetwork::TestInterstitialUnit, false,
                               std::string("failed: ") + AdNetwork::NoFillMessage, false},
                      FillCase{"TestUnitAtFullFillWhenTheRateAppliesToIt", 1.0, AdNetwork::TestRewardedUnit, false,
                               "loaded", false},
                      FillCase{"TestUnitToldToFail", 1.0, AdNetwork::TestInterstitialUnit, true,
                               std::string("failed: ") + AdNetwork::UnitFailsMessage}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdNetworkTest, APartialFillRepeatsForTheSameSeed) {
  // Each call installs a new network, so the draws begin again from the seed. The result has one
  // character per ad in the order of loading, '1' for filled and '0' for not.
  auto outcomes = [&](uint32_t seed) {
    Network({.fillRate = 0.5, .latencyMs = 0, .seed = seed});
    std::vector<std::shared_ptr<InterstitialAd>> ads;
    for (int i = 0; i < 24; ++i) {
      ads.push_back(InterstitialAd::Create(OwnUnit));
      ads.back()->LoadAd(AdRequestBuilder().Build());
    }
    host.Frames(3);
    std::string filled;
    for (const auto& ad : ads) filled += ad->IsLoaded() ? '1' : '0';
    return filled;
  };
  const std::string first = outcomes(7);
  EXPECT_EQ(outcomes(7), first);
  // Both outcomes must occur among the 24 loads. If all filled or none did, the equal strings
  // above would say nothing about the seed.
  EXPECT_NE(first.find('1'), std::string::npos);
  EXPECT_NE(first.find('0'), std::string::npos);
  EXPECT_NE(outcomes(8), first);
}

TEST_F(AdNetworkTest, AShownAdClosesAfterItsShowTimeAndARewardedOneEarnsFirst) {
  Network({.latencyMs = 0, .showDurationSeconds = 2.0});
  auto interstitial = InterstitialAd::Create(OwnUnit);
  auto rewarded = RewardedAd::Create(OwnUnit);
  Recorder shownInterstitial, shownRewarded;
  interstitial->LoadAd(AdRequestBuilder().Build());
  rewarded->LoadAd(AdRequestBuilder().Build());
  ASSERT_TRUE(RunUntil([&] { return interstitial->IsLoaded() && rewarded->IsLoaded(); }, 1.0f));
  // Hooked only after both ads have loaded, so the lists begin with "opening".
  Record(*interstitial, shownInterstitial);
  Record(*rewarded, shownRewarded);

  interstitial->Show();
  // 1.5 s lies within the 2 s show, and 0.6 s more make 2.1 s, just past its end. The rewarded ad
  // below is checked at the same two points.
  host.RunFor(1.5f);
  EXPECT_TRUE(AdNetwork::Current().IsShowingAd());
  EXPECT_EQ(shownInterstitial.Events(), std::vector<std::string>{"opening"});
  host.RunFor(0.6f);
  EXPECT_FALSE(AdNetwork::Current().IsShowingAd());
  EXPECT_EQ(shownInterstitial.Events(), (std::vector<std::string>{"opening", "closed"}));
  EXPECT_FALSE(interstitial->IsLoaded()) << "a shown ad is spent";

  rewarded->Show();
  host.RunFor(1.5f);
  EXPECT_EQ(shownRewarded.Events(), std::vector<std::string>{"opening"});
  host.RunFor(0.6f);
  EXPECT_EQ(shownRewarded.Events(), (std::vector<std::string>{"opening", "reward", "closed"}));
}

TEST_F(AdNetworkTest, ShowingARewardedAdThatIsNotReadyFailsToShow) {
  AdNetwork& network = Network({.latencyMs = 0});
  auto ad = RewardedAd::Create(OwnUnit);
  Recorder recorder;
  Record(*ad, recorder);
  ad->Show();
  host.Frames(2);
  EXPECT_EQ(recorder.Events(), std::vector<std::string>{std::string("failed to show: ") + AdNetwork::NotReadyMessage});

  // From here the ad does get loaded, so the refusal comes from the fault and carries a different
  // message than the show without a load.
  network.SetUnitFaults(OwnUnit, {.failShows = true});
  ad->LoadAd(AdRequestBuilder().Build());
  ASSERT_TRUE(RunUntil([&] { return ad->IsLoaded(); }, 1.0f));
  ad->Show();
  host.Frames(2);
  // Only the last event is compared, because the list already holds the first refusal and the
  // load.
  EXPECT_EQ(recorder.Events().back(), std::string("failed to show: ") + AdNetwork::ShowFailsMessage);
  EXPECT_FALSE(network.IsShowingAd());
}

TEST_F(AdNetworkTest, ThePanelShowsTheAdAndItsCloseControlClosesItEarlyWithoutAReward) {
  // A show of 30 s cannot end by itself within the few frames run here, so the close can only come
  // from the tap.
  Network({.latencyMs = 0, .showDurationSeconds = 30.0});
  auto ad = RewardedAd::Create(OwnUnit);
  ad->LoadAd(AdRequestBuilder().Build());
  ASSERT_TRUE(RunUntil([&] { return ad->IsLoaded(); }, 1.0f));
  Recorder recorder;
  Record(*ad, recorder);
  ad->Show();
  host.Frames(2);
  AdOverlay* overlay = AdOverlay::Instance();
  ASSERT_NE(overlay, nullptr);
  ASSERT_TRUE(overlay->PanelShown());
  EXPECT_TRUE(overlay->GetNode().IsPersistent());

  TapAt(*overlay->CloseButton());
  host.Frames(2);
  EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"opening", "closed"}));
  EXPECT_FALSE(overlay->PanelShown());
  EXPECT_FALSE(AdNetwork::Current().IsShowingAd());
}

TEST_F(AdNetworkTest, ALoadedBannerIsAStripUntilHiddenAndALoadShowsItAgain) {
  Network({.latencyMs = 100});
  auto banner = Sdk::Ads::BannerView::Create(OwnUnit, Sdk::Ads::AdSize::Banner, Sdk::Ads::AdPosition::Bottom);
  banner->LoadAd(AdRequestBuilder().Build());
  // Two frames are about 0.03 s, less than the 0.1 s latency, so the overlay exists already but
  // the load has not answered.
  host.Frames(2);
  ASSERT_NE(AdOverlay::Instance(), nullptr);
  EXPECT_FALSE(AdOverlay::Instance()->BannerShown()) << "nothing to show before the load answers";
  ASSERT_TRUE(RunUntil([&] { return AdOverlay::Instance()->BannerShown(); }, 1.0f));
  banner->Hide();
  host.Frame();
  EXPECT_FALSE(AdOverlay::Instance()->BannerShown());
  banner->LoadAd(AdRequestBuilder().Build());
  EXPECT_TRUE(RunUntil([&] { return AdOverlay::Instance()->BannerShown(); }, 1.0f));
}

TEST_F(AdNetworkTest, WithAThreadExecutorTheEventsComeFromTheWorker) {
  Engine::Executors::Install(std::make_unique<Engine::ThreadExecutor>());
  Network({.latencyMs = 50, .showDurationSeconds = 0.1});
  const std::thread::id main = std::this_thread::get_id();
  // Atomic because the handlers may run on the worker while the main thread polls the sum.
  std::atomic<int> onMain{0}, offMain{0};
  auto ad = RewardedAd::Create(OwnUnit);
  // One handler serves all three events and picks the counter by the thread it runs on. Loaded,
  // reward and closed make the 3 that the wait below looks for.
  auto count = [&] { (std::this_thread::get_id() == main ? onMain : offMain)++; };
  ad->OnAdLoaded.Add(count);
  ad->OnUserEarnedReward.Add([&](const Sdk::Ads::Reward&) { count(); });
  ad->OnAdClosed.Add(count);
  ad->LoadAd(AdRequestBuilder().Build());
  ASSERT_TRUE(RunUntilWall([&] { return ad->IsLoaded(); }));
  ad->Show();
  // Waits for the sum of both counters, so an event on the wrong thread still ends the wait and
  // shows up in the separate checks rather than as a timeout.
  ASSERT_TRUE(RunUntilWall([&] { return offMain.load() + onMain.load() == 3; }));
  Engine::Executors::Install(nullptr);  // waits for the worker
  EXPECT_EQ(onMain.load(), 0);
  EXPECT_EQ(offMain.load(), 3);
}

}  // namespace
