// The AdMob placement providers over the simulated network: the "Test" placement, empty names,
// reloads past the reload time, a closed ad replaced, rewarded outcomes, retries and Dispose,
// banner views kept per placement, duplicate names, and outcomes delivered on the main thread.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "AdFixture.h"
#include "ads/AdMobBannerProvider.h"
#include "ads/AdMobInterstitialProvider.h"
#include "ads/AdMobRewardedProvider.h"
#include "engine/canvas/Button.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "sdk/ads/AdOverlay.h"

namespace {

using Corvane::Advertisements::AdMobInterstitialProvider;
using Corvane::Advertisements::AdMobRewardedProvider;
using Corvane::Advertisements::AdResult;
using Corvane::Advertisements::AdMob::PlacementPair;
using Sdk::Ads::AdNetwork;

// Drives the three placement providers against a simulated network whose latency, fill rate and
// faults are chosen per test. A provider's Initialize or Show leads to ad objects in that network,
// and outcomes come back through a callback, mostly into the fixture's results. Each test installs
// its network before it creates a provider. Time passes only as the host runs frames, except in
// the thread test, so the durations are picked to land just before or just after a latency, a
// show's end or a retry. The network's counters then tell a real new load or ad from a mere query.
constexpr const char* OwnUnit = "own-unit/1";

class AdMobProvidersTest : public AdTesting::AdFixture {
 protected:
  // Outcomes as the callback receives them (always on the main thread).
  AdResult Last() const { return results.back(); }
  // The callback writes to the fixture through this, and outcomes may arrive frames after the show
  // was asked for. A test that shows twice clears results in between, or the counts would mix both
  // shows.
  Corvane::Advertisements::AdResultAction Recording() {
    return [this](AdResult result) { results.push_back(result); };
  }
  std::vector<AdResult> results;
};

TEST_F(AdMobProvidersTest, NoPairsGiveExactlyTheTestPlacementOnTheTestUnit) {
  Network();
  AdMobInterstitialProvider interstitials;
  AdMobRewardedProvider rewarded;
  AdMobBannerProvider banners;
  // The pairs are settled by the constructor and can be read before Initialize, while the
  // placement objects counted below exist only after it.
  EXPECT_EQ(interstitials.PlacementIds(), (std::vector<PlacementPair>{{"Test", AdNetwork::TestInterstitialUnit}}));
  EXPECT_EQ(rewarded.PlacementIds(), (std::vector<PlacementPair>{{"Test", AdNetwork::TestRewardedUnit}}));
  EXPECT_EQ(banners.PlacementIds(), (std::vector<PlacementPair>{{"Test", AdNetwork::TestBannerUnit}}));
  interstitials.Initialize();
  rewarded.Initialize();
  ASSERT_EQ(interstitials.PlacementCount(), 1u);
  ASSERT_EQ(rewarded.PlacementCount(), 1u);
  EXPECT_EQ(interstitials.Placement("Test")->AdUnitId(), AdNetwork::TestInterstitialUnit);
  EXPECT_EQ(rewarded.Placement("Test")->AdUnitId(), AdNetwork::TestRewardedUnit);
  EXPECT_TRUE(interstitials.IsInitialized());
}

TEST_F(AdMobProvidersTest, TheGivenPairsFollowTestAndADuplicateNameThrowsNamingIt) {
  Network();
  const std::vector<PlacementPair> pairs{{"Level End", "unit/a"}, {"Daily Reward Skip", "unit/b"}};
  AdMobRewardedProvider rewarded(pairs);
  EXPECT_EQ(rewarded.PlacementIds(),
            (std::vector<PlacementPair>{{"Test", AdNetwork::TestRewardedUnit}, pairs[0], pairs[1]}));

  // The second set holds a single pair and still clashes, because the built-in Test pair is
  // already there. In both sets the last pair is the repeated one, which is why its name is the
  // one looked for in the error.
  const std::vector<std::vector<PlacementPair>> duplicates{{{"A", "unit/a"}, {"A", "unit/b"}}, {{"Test", "unit/a"}}};
  for (const auto& bad : duplicates) {
    const std::string name = bad.back().first;
    // Takes the construction as a callable so that it runs inside the try. An exception of another
    // type is not caught here and fails the test.
    auto expectThrow = [&](auto make) {
      try {
        make();
        ADD_FAILURE() << "no error for a second " << name;
      } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
      }
    };
    expectThrow([&] { AdMobInterstitialProvider provider(bad); });
    expectThrow([&] { AdMobRewardedProvider provider(bad); });
    expectThrow([&] { AdMobBannerProvider provider(bad); });
  }
}

TEST_F(AdMobProvidersTest, EmptyOrMissingNamesUseTheTestPlacement) {
  Network({.latencyMs = 0});
  AdMobInterstitialProvider interstitials(std::vector<PlacementPair>{{"Own", OwnUnit}});
  interstitials.Initialize();
  ASSERT_TRUE(RunUntil([&] { return interstitials.IsAvailable(); }, 1.0f));
  EXPECT_TRUE(interstitials.IsAvailable(std::string()));
  {
    Engine::LogCapture log;
    EXPECT_FALSE(interstitials.IsAvailable(std::string("Nowhere")));
    EXPECT_TRUE(log.Contains("Failed to get interstitial placement! Nowhere"));
  }
  interstitials.Show(std::string(), Recording());
  host.Frames(2);
  ASSERT_TRUE(AdNetwork::Current().IsShowingAd());
  // Both placements were loading, so the one that is now spent shows where the empty name led:
  // Test was used up and Own was left alone.
  EXPECT_FALSE(interstitials.Placement("Test")->IsLoaded()) << "the Test ad is the one on screen";
  EXPECT_TRUE(interstitials.Placement("Own")->IsLoaded());

  AdMobBannerProvider banners;
  // Banners need no Initialize here: Show makes the view for the placement asked for, and only
  // that one, so the count below is 1.
  banners.Show(std::string());
  ASSERT_NE(banners.Placement("Test"), nullptr);
  EXPECT_EQ(banners.Placement("Test")->AdUnitId(), AdNetwork::TestBannerUnit);
  EXPECT_EQ(banners.PlacementCount(), 1u);
}

// Availability is asked every frame: a query asks for a load only when the placement has none
// under way and no retry of a failed one waits, before and past the reload time.
TEST_F(AdMobProvidersTest, AQueryOfAnUnloadedInterstitialAsksForNoLoadWhileOneIsUnderWay) {
  Network({.latencyMs = 60000});  // no load answers during the test
  AdMobInterstitialProvider interstitials;
  interstitials.Initialize();
  const std::string unit = AdNetwork::TestInterstitialUnit;
  host.RunFor(5.0f);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(interstitials.IsAvailable());
  // LoadsAsked is the stricter counter here. A repeated request on an ad that is still loading
  // continues the first load, so LoadsStarted would stay at 1 even if each query asked again.
  EXPECT_EQ(AdNetwork::Current().LoadsAsked(unit), 1) << "no new load before the reload time";
  // Brings the total to 5 + 5.5 = 10.5 s, past the reload time, while the latency of 60 s keeps
  // the first load unanswered.
  host.RunFor(5.5f);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(interstitials.IsAvailable());
  EXPECT_EQ(AdNetwork::Current().LoadsAsked(unit), 1) << "past it, the first load is still under way";
}

TEST_F(AdMobProvidersTest, AFailedLoadIsAskedAgainByItsRetryNotByEveryQuery) {
  // testUnitsAlwaysFill has to be off, because the Test placement uses a test unit, which would
  // otherwise fill even at a rate of 0.
  Network({.fillRate = 0.0, .latencyMs = 100, .testUnitsAlwaysFill = false});
  AdMobRewardedProvider rewarded;
  rewarded.Initialize();
  const std::string unit = AdNetwork::TestRewardedUnit;
  // Queried every frame for 9 s: the first load fails at 0.1 s, its retry waits 10 s.
  for (int frame = 0; frame < 60 * 9; ++frame) {
    EXPECT_FALSE(rewarded.IsAvailable());
    host.Frame();
  }
  EXPECT_EQ(AdNetwork::Current().LoadsStarted(unit), 1);
  // Reaches 9 + 1.5 = 10.5 s. The retry is due at about 0.1 + 10 = 10.1 s, and a third load would
  // not come before about 20.2 s, so exactly 2 are expected.
  host.RunFor(1.5f);
  EXPECT_EQ(AdNetwork::Current().LoadsStarted(unit), 2) << "the retry";
}

TEST_F(AdMobProvidersTest, TheReloadTimeCountsGameTime) {
  Network({.latencyMs = 60000});
  AdMobInterstitialProvider interstitials;
  interstitials.Initialize();
  // At scale 0 the host still runs its frames but game time stays put, so the 12 s below must not
  // count towards the reload time.
  Engine::Time::SetTimeScale(0.0f);
  host.RunFor(12.0f);
  EXPECT_FALSE(interstitials.IsAvailable());
  EXPECT_EQ(AdNetwork::Current().LoadsAsked(AdNetwork::TestInterstitialUnit), 1) << "game time stood still";
}

TEST_F(AdMobProvidersTest, AClosedAdIsReplacedAndThePlacementWaitsForTheNewLoad) {
  // The half second of latency leaves a gap after each close in which the replacement is still
  // loading. Without it the checks that the placement is unavailable could miss that state.
  Network({.latencyMs = 500, .showDurationSeconds = 1.0});
  AdMobInterstitialProvider interstitials;
  AdMobRewardedProvider rewarded;
  interstitials.Initialize();
  rewarded.Initialize();
  ASSERT_TRUE(RunUntil([&] { return interstitials.IsAvailable() && rewarded.IsAvailable(); }, 2.0f));
  // The ads held before the shows are kept for comparison, so that a new object can be told from
  // the old one loaded again.
  const auto firstInterstitial = interstitials.Placement("Test");
  const auto firstRewarded = rewarded.Placement("Test");

  interstitials.Show(Recording());
  ASSERT_TRUE(RunUntil([&] { return !results.empty(); }, 3.0f));
  EXPECT_EQ(results, std::vector<AdResult>{AdResult::Closed}) << "an interstitial never reports Success";
  EXPECT_NE(interstitials.Placement("Test"), firstInterstitial);
  EXPECT_FALSE(interstitials.IsAvailable());
  EXPECT_TRUE(RunUntil([&] { return interstitials.IsAvailable(); }, 1.0f));

  // Emptied so that the wait for two outcomes counts the rewarded video alone and not the
  // interstitial's Closed.
  results.clear();
  rewarded.Show(Recording());
  ASSERT_TRUE(RunUntil([&] { return results.size() == 2; }, 3.0f));
  EXPECT_NE(rewarded.Placement("Test"), firstRewarded);
  EXPECT_FALSE(rewarded.IsAvailable());
  EXPECT_TRUE(RunUntil([&] { return rewarded.IsAvailable(); }, 1.0f));
}

TEST_F(AdMobProvidersTest, ARewardedVideoReportsSuccessThenClosedWhenWatchedAndClosedOnlyWhenClosedEarly) {
  Network({.latencyMs = 0, .showDurationSeconds = 3.0});
  AdMobRewardedProvider rewarded;
  rewarded.Initialize();
  ASSERT_TRUE(RunUntil([&] { return rewarded.IsAvailable(); }, 1.0f));
  rewarded.Show(Recording());
  ASSERT_TRUE(RunUntil([&] { return results.size() == 2; }, 5.0f));
  EXPECT_EQ(results, (std::vector<AdResult>{AdResult::Success, AdResult::Closed}));

  results.clear();
  ASSERT_TRUE(RunUntil([&] { return rewarded.IsAvailable(); }, 1.0f));
  rewarded.Show(Recording());
  host.Frames(2);
  ASSERT_NE(Sdk::Ads::AdOverlay::Instance(), nullptr);
  // The tap comes a few frames into a show of 3 s, long before the reward would be earned.
  TapAt(*Sdk::Ads::AdOverlay::Instance()->CloseButton());
  // Runs past the full 3 s of the show, so a Success or a second Closed that still came at its
  // normal end would be caught.
  host.RunFor(5.0f);
  EXPECT_EQ(results, std::vector<AdResult>{AdResult::Closed});
}

TEST_F(AdMobProvidersTest, ShowsOfUnloadedPlacementsFailAtOnce) {
  Network({.latencyMs = 60000});
  AdMobInterstitialProvider interstitials;
  AdMobRewardedProvider rewarded;
  interstitials.Show(Recording());  // not initialised: no placement object yet
  interstitials.Initialize();
  rewarded.Initialize();
  Engine::LogCapture log;
  interstitials.Show(Recording());
  rewarded.Show(std::string("Nowhere"), Recording());
  // Three shows fail for three reasons: no placement object before Initialize, an ad still
  // loading, and an unknown name. No frame has run since, so each callback was called within its
  // Show.
  EXPECT_EQ(results, (std::vector<AdResult>{AdResult::Failed, AdResult::Failed, AdResult::Failed}));
  EXPECT_TRUE(log.Contains("Failed to Start"));
}

TEST_F(AdMobProvidersTest, ARewardedAdThatFailsToShowReportsFailedForgetsTheCallbackAndLogs) {
  AdNetwork& network = Network({.latencyMs = 0});
  // The fault concerns shows only. The load still succeeds, so the placement becomes available and
  // the failure comes from the show itself.
  network.SetUnitFaults(AdNetwork::TestRewardedUnit, {.failShows = true});
  AdMobRewardedProvider rewarded;
  rewarded.Initialize();
  ASSERT_TRUE(RunUntil([&] { return rewarded.IsAvailable(); }, 1.0f));
  Engine::LogCapture log;
  rewarded.Show(Recording());
  ASSERT_TRUE(RunUntil([&] { return !results.empty(); }, 1.0f));
  EXPECT_EQ(results, std::vector<AdResult>{AdResult::Failed});
  // The provider must let go of the callback after a failure, or a later event could report to a
  // show that is already over.
  EXPECT_FALSE(rewarded.HasResultAction());
  EXPECT_TRUE(log.Contains(std::string("Ad Failed To Load: ") + AdNetwork::ShowFailsMessage));
}

// One row of the retry test. The name becomes the end of the test's name, so it must be unique and
// made of letters, digits or underscores. The two flags choose the provider and whether it is
// disposed while its retry waits.
struct RetryCase {
  const char* name;
  bool rewarded;
  bool dispose;
};

// Adds the parameter in a class of its own, so the plain tests of the base fixture are not
// repeated for each row.
class AdMobRetryTest : public AdMobProvidersTest, public ::testing::WithParamInterface<RetryCase> {};

// A failed load is retried with a new ad object after ten seconds of real time (game time
// stands still here), unless the provider was disposed while the retry waited.
TEST_P(AdMobRetryTest, AFailedLoadIsRetriedAfterTenSecondsUnlessDisposed) {
  const RetryCase& c = GetParam();
  const std::string unit = c.rewarded ? AdNetwork::TestRewardedUnit : AdNetwork::TestInterstitialUnit;
  AdNetwork& network = Network({.latencyMs = 100});
  // Test units fill by default, but a fault set on the unit wins over that, so each load fails
  // after 0.1 s.
  network.SetUnitFaults(unit, {.failLoads = true});
  AdMobInterstitialProvider interstitials;
  AdMobRewardedProvider rewarded;
  // Both providers are built but only the chosen one is started, and the counters are read for its
  // unit alone.
  auto start = [&] { c.rewarded ? rewarded.Initialize() : interstitials.Initialize(); };
  auto dispose = [&] { c.rewarded ? rewarded.Dispose() : interstitials.Dispose(); };
  auto count = [&] { return c.rewarded ? rewarded.PlacementCount() : interstitials.PlacementCount(); };
  start();
  Engine::Time::SetTimeScale(0.0f);
  host.RunFor(0.5f);  // the failure has reached the provider; its retry waits
  ASSERT_EQ(network.AdsCreated(unit), 1);
  if (c.dispose) dispose();
  // Reaches 0.5 + 9 = 9.5 s, short of the retry due at about 10.1 s. The 1.5 s after it lead to 11
  // s, safely beyond.
  host.RunFor(9.0f);
  EXPECT_EQ(network.AdsCreated(unit), 1) << "too early";
  host.RunFor(1.5f);
  EXPECT_EQ(network.AdsCreated(unit), c.dispose ? 1 : 2);
  // The retry puts its new ad in the place of the failed one, so the count stays 1 although two
  // ads were created. Dispose leaves no placement at all.
  EXPECT_EQ(count(), c.dispose ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, AdMobRetryTest,
                         ::testing::Values(RetryCase{"Interstitial", false, false},
                                           RetryCase{"InterstitialDisposed", false, true},
                                           RetryCase{"Rewarded", true, false},
                                           RetryCase{"RewardedDisposed", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdMobProvidersTest, ASecondBannerShowReloadsTheKeptViewAndHidingAnUnshownKeyDoesNothing) {
  Network({.latencyMs = 100});
  AdMobBannerProvider banners(std::vector<PlacementPair>{{"Bottom", OwnUnit}});
  // Hiding must not create a view as a side effect, so the count is still 0 afterwards.
  banners.Hide(std::string("Bottom"));
  EXPECT_EQ(banners.PlacementCount(), 0u);
  banners.Show(std::string("Bottom"));
  const auto view = banners.Placement("Bottom");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->AdUnitId(), OwnUnit);
  // The first load has to finish before the second Show. A load asked for while one is under way
  // continues it, and LoadsStarted below would then be 1 and not 2.
  ASSERT_TRUE(RunUntil([&] { return view->IsLoaded(); }, 1.0f));
  banners.Hide(std::string("Bottom"));
  // Hide keeps the view, so this Show only loads it again: one ad created, two loads started, and
  // the strip returns once the second load answers.
  banners.Show(std::string("Bottom"));
  EXPECT_EQ(banners.Placement("Bottom"), view);
  EXPECT_EQ(AdNetwork::Current().AdsCreated(OwnUnit), 1);
  EXPECT_EQ(AdNetwork::Current().LoadsStarted(OwnUnit), 2);
  EXPECT_TRUE(RunUntil([&] { return Sdk::Ads::AdOverlay::Instance()->BannerShown(); }, 1.0f));
  banners.Show(std::string("unit/raw"));
  EXPECT_EQ(banners.Placement("unit/raw")->AdUnitId(), "unit/raw") << "an unknown name is its own unit";
}

TEST_F(AdMobProvidersTest, WithAThreadExecutorTheOutcomesStillArriveOnTheMainThreadInOrder) {
  Engine::Executors::Install(std::make_unique<Engine::ThreadExecutor>());
  Network({.latencyMs = 50, .showDurationSeconds = 0.2});
  const std::thread::id main = std::this_thread::get_id();
  // A plain bool and an unlocked vector are enough only as long as the callback runs on the main
  // thread, which is the very thing checked.
  bool offMain = false;
  AdMobRewardedProvider rewarded;
  rewarded.Initialize();
  ASSERT_TRUE(RunUntilWall([&] { return rewarded.IsAvailable(); }));
  rewarded.Show([&](AdResult result) {
    offMain = offMain || std::this_thread::get_id() != main;
    results.push_back(result);
  });
  ASSERT_TRUE(RunUntilWall([&] { return results.size() == 2; }));
  // Removing the executor waits for its worker, so nothing is still running when the locals
  // captured by reference are read and go out of scope.
  Engine::Executors::Install(nullptr);
  EXPECT_FALSE(offMain);
  EXPECT_EQ(results, (std::vector<AdResult>{AdResult::Success, AdResult::Closed}));
}

}  // namespace
