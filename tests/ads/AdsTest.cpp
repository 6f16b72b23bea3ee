// The ad facade: pacing in scene time across scene loads, the master switch and the kinds of ad,
// the development environment, placements, and the once-only start of the providers.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FakeProviders.h"
#include "ads/Ads.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/host/HeadlessHost.h"
#include "engine/platform/Device.h"

namespace {

using AdsTesting::FakeBanners;
using AdsTesting::FakeInterstitials;
using AdsTesting::FakeRewarded;
using AdsTesting::ShowCall;
using Corvane::Advertisements::AdResult;
using Corvane::Advertisements::Ads;
using Corvane::Advertisements::AdsToShow;
using Engine::Device;
using Engine::HeadlessHost;
using Engine::SceneManager;
using Engine::Time;
using Placements = std::vector<std::optional<std::string>>;

const std::string skip = "Daily Reward Skip";

// Two empty scenes stepped one second a frame, so scene times are whole seconds. The app runs
// on a device unless a test says otherwise; every provider starts with an ad loaded.
class AdsFacade : public ::testing::Test {
 protected:
  // The scenes and the facade's hooks are registered before the host starts, so the start already
  // finds them. The facade is static: what an earlier test left in it is put back by this app
  // start, not by TearDown. The device flag and the loaded ads are set last, and the providers are
  // handed over only when a test calls InitializeAll.
  void SetUp() override {
    SceneManager::Register(0, "First", [](Engine::Scene&) {});
    SceneManager::Register(1, "Second", [](Engine::Scene&) {});
    Ads::RegisterHooks();
    ASSERT_TRUE(host.Start());
    Device::SetRunsOnDevice(true);
    rewarded->SetAvailable(true);
    interstitials->SetAvailable(true);
  }
  // The device flag is set through a static call, so it is put back by hand for whatever runs next
  // in this process.
  void TearDown() override { Device::SetRunsOnDevice(false); }

  void InitializeAll() { Ads::Initialize(rewarded, interstitials, banners); }
  // Scene time only moves forward here, one second a frame, so the target must be a whole number
  // that is not behind the present time: 12.5 would stop at 13 and fail the check. A failed ASSERT
  // leaves only this helper; the calling test runs on.
  void RunToSceneTime(float seconds) {
    while (Time::SceneTime() < seconds) host.Frame();
    ASSERT_FLOAT_EQ(Time::SceneTime(), seconds);
  }
  void LoadScene(int buildIndex) {
    SceneManager::LoadScene(buildIndex);
    // The load request is carried out by a frame, so the active scene is checked after stepping
    // one.
    host.Frame();
    ASSERT_EQ(SceneManager::ActiveScene().BuildIndex(), buildIndex);
  }
  std::vector<AdResult>& Results() { return results; }
  // The callback holds a bare pointer to the fixture and appends outcomes in the order they
  // arrive, so a test can check both their number and their order.
  Corvane::Advertisements::AdResultAction Recorder() {
    return [this](AdResult result) { results.push_back(result); };
  }

  // Whole seconds are exact in a float, so adding up frames brings no rounding error into the gap
  // comparisons.
  HeadlessHost host{Engine::HeadlessHostOptions{.frameTime = 1.0f}};
  Engine::LogCapture log;
  std::shared_ptr<FakeRewarded> rewarded = std::make_shared<FakeRewarded>();
  std::shared_ptr<FakeInterstitials> interstitials = std::make_shared<FakeInterstitials>();
  std::shared_ptr<FakeBanners> banners = std::make_shared<FakeBanners>();
  std::vector<AdResult> results;
};

// Initialize is deliberately absent: this is the state right after an app start, and the last test
// expects the same values to return.
TEST_F(AdsFacade, StartsWithTheDocumentedValues) {
  EXPECT_FALSE(Ads::IsInitialized());
  EXPECT_FALSE(Ads::Enabled);
  EXPECT_EQ(Ads::AdsToShow(), AdsToShow::All);
  EXPECT_FLOAT_EQ(Ads::LastAdShowTime(), 0.0f);
  EXPECT_FLOAT_EQ(Ads::DefaultMinTimeBetweenInterstitials, 20.0f);
}

// The three flags of the log line are, in order, whether the Forced kind is on, whether the gap
// has passed and whether the provider has an ad. The last show time starts at 0, so with the
// default gap of 20 the answer is no at 19 s and yes at exactly 20 s.
TEST_F(AdsFacade, InterstitialsWaitForTwentySecondsOfSceneTimeThenAskTheProvider) {
  InitializeAll();
  RunToSceneTime(19);
  EXPECT_FALSE(Ads::CanShowInterstitial());
  EXPECT_TRUE(log.Contains("Can Show Interstitial: True | False | True"));
  RunToSceneTime(20);
  EXPECT_TRUE(Ads::CanShowInterstitial());
  EXPECT_TRUE(log.Contains("Can Show Interstitial: True | True | True"));
  interstitials->SetAvailable(false);
  EXPECT_FALSE(Ads::CanShowInterstitial());
  EXPECT_TRUE(log.Contains("Can Show Interstitial: True | True | False"));
}

// The last show time survives a scene load while scene time restarts at 0. After a show at 100 s
// the next scene has to reach 100 + 20 = 120 s of its own time, so 40 s and 119 s are refused.
TEST_F(AdsFacade, AShowLateInOneSceneBlocksTheNextSceneUntilItsTimeCatchesUp) {
  InitializeAll();
  Ads::Enabled = true;
  RunToSceneTime(100);
  Ads::ShowInterstitial(std::nullopt, Recorder());
  ASSERT_EQ(interstitials->shows.size(), 1u);
  EXPECT_FLOAT_EQ(Ads::LastAdShowTime(), 100.0f);

  LoadScene(1);
  EXPECT_FLOAT_EQ(Time::SceneTime(), 0.0f);
  EXPECT_FLOAT_EQ(Ads::LastAdShowTime(), 100.0f) << "a scene load keeps the last show time";
  RunToSceneTime(40);
  EXPECT_FALSE(Ads::CanShowInterstitial()) << "40 s is past the gap since the show, but scene time restarted";
  RunToSceneTime(119);
  EXPECT_FALSE(Ads::CanShowInterstitial());
  RunToSceneTime(120);
  EXPECT_TRUE(Ads::CanShowInterstitial());
}

// An interstitial is allowed once scene time has reached the last show plus the gap, the exact sum
// included. 12 + 20 = 32 is refused at 31, while 33 - 5 = 28 is allowed at 33.
TEST_F(AdsFacade, GapRuleOverLastShowMinimumGapAndSceneTime) {
  InitializeAll();
  struct Case {
    float lastShow;
    float minGap;
    float sceneTime;
    bool allowed;
    const char* gapText;
  };
  // Comparisons with NaN are false, so the rule must be a test that has to hold, such as now >=
  // last + gap. Turned round into "refuse when now < last + gap", it would let a NaN gap through.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float infinity = std::numeric_limits<float>::infinity();
  // Rows are ordered by scene time, 30 up to 39, because RunToSceneTime cannot go back. A new row
  // has to keep that order.
  const Case cases[] = {
      {10, 20, 30, true, "True"},   // exactly the gap
      {10, 20, 31, true, "True"},
      {12, 20, 31, false, "False"},  // one second short
      {31, 0, 31, true, "True"},     // no gap: a show this very second is fine
      {0, 35, 33, false, "False"},   // a caller's own longer gap
      {33, -5, 33, true, "True"},
      {0, infinity, 33, false, "False"},
      {0, nan, 33, false, "False"},  // a gap that is no number never passes
      {40, 0, 39, false, "False"},   // a last show later than now still blocks
  };
  for (const Case& c : cases) {
    RunToSceneTime(c.sceneTime);
    // Set after the clock has been moved, without showing an ad, so each row starts from its own
    // last show time.
    Ads::SetLastAdShownTime(c.lastShow);
    // Cleared for each row; otherwise a line logged for an earlier row could satisfy the check.
    log.Clear();
    EXPECT_EQ(Ads::CanShowInterstitial(std::nullopt, c.minGap), c.allowed)
        << c.lastShow << " + " << c.minGap << " at " << c.sceneTime;
    EXPECT_TRUE(log.Contains(std::string("Can Show Interstitial: True | ") + c.gapText + " | True"))
        << c.lastShow << " + " << c.minGap << " at " << c.sceneTime;
  }
}

// With a gap of 0 and a last show at 0 the middle flag stays True, which leaves the other
// conditions to decide. In the fourth row all three flags are True and the answer is still no: the
// device test is not part of the log line.
TEST_F(AdsFacade, WithoutAGapOnlyForcedTheDeviceAndAvailabilityDecide) {
  InitializeAll();
  struct Case {
    AdsToShow kinds;
    bool onDevice;
    bool available;
    bool allowed;
    const char* line;
  };
  const Case cases[] = {
      {AdsToShow::All, true, true, true, "Can Show Interstitial: True | True | True"},
      {AdsToShow::Forced, true, true, true, "Can Show Interstitial: True | True | True"},
      {AdsToShow::Rewarded | AdsToShow::Banners, true, true, false,
       "Can Show Interstitial: False | True | True"},
      {AdsToShow::All, false, true, false, "Can Show Interstitial: True | True | True"},
      {AdsToShow::All, true, false, false, "Can Show Interstitial: True | True | False"},
  };
  for (const Case& c : cases) {
    Ads::SetAdsToShow(c.kinds);
    Device::SetRunsOnDevice(c.onDevice);
    interstitials->SetAvailable(c.available);
    log.Clear();
    EXPECT_EQ(Ads::CanShowInterstitial(std::nullopt, 0), c.allowed) << c.line;
    // The whole list of Info lines is compared, so one question must write exactly one line.
    EXPECT_EQ(log.Texts(Engine::LogLevel::Info), std::vector<std::string>{c.line});
  }
}

// Initialize is not called, so the missing provider reads as False in the availability flag. The
// count of 2 shows that an identical line is not dropped the second time.
TEST_F(AdsFacade, TheLogLineIsWrittenOnEveryCallEvenWithoutAProvider) {
  RunToSceneTime(20);
  EXPECT_FALSE(Ads::CanShowInterstitial());
  EXPECT_FALSE(Ads::CanShowInterstitial());
  EXPECT_EQ(log.Count("Can Show Interstitial: True | True | False"), 2);
}

// Both questions are first answered yes and then only the device flag changes, so the refusals can
// have no other cause.
TEST_F(AdsFacade, TheDevelopmentEnvironmentRefusesBothCanShowQuestionsAndNothingElse) {
  InitializeAll();
  Ads::Enabled = true;
  RunToSceneTime(20);
  EXPECT_TRUE(Ads::CanShowRewardedVideo());
  EXPECT_TRUE(Ads::CanShowInterstitial());

  Device::SetRunsOnDevice(false);
  EXPECT_FALSE(Ads::CanShowRewardedVideo());
  EXPECT_FALSE(Ads::CanShowInterstitial());
  // The show operations leave that test to the callers.
  Ads::ShowRewardedVideo(std::nullopt, Recorder());
  Ads::ShowInterstitial(std::nullopt, Recorder());
  EXPECT_EQ(rewarded->shows.size(), 1u);
  EXPECT_EQ(interstitials->shows.size(), 1u);
}

TEST_F(AdsFacade, NoneStopsBannersAndInterstitialsButNotRewardedVideos) {
  InitializeAll();
  Ads::Enabled = true;
  RunToSceneTime(20);
  // The clock is already at 20 s, so the interstitial refused below is stopped by the missing kind
  // and not by the gap.
  Ads::SetAdsToShow(AdsToShow::None);
  EXPECT_EQ(Ads::AdsToShow(), AdsToShow::None);

  Ads::ShowBanner("Bottom");
  EXPECT_TRUE(banners->shown.empty());
  EXPECT_FALSE(Ads::CanShowInterstitial());
  EXPECT_TRUE(Ads::CanShowRewardedVideo(skip));
  Ads::ShowRewardedVideo(skip, Recorder());
  // A ShowCall pairs a flag, true when a placement was named, with the placement itself.
  EXPECT_EQ(rewarded->shows, (std::vector<ShowCall>{{true, skip}}));
  Ads::HideBanner("Bottom");
  EXPECT_EQ(banners->hidden, (Placements{"Bottom"})) << "hiding is never refused";

  // The Banners kind alone is enough for a banner; the other kinds stay off.
  Ads::SetAdsToShow(AdsToShow::Banners);
  Ads::ShowBanner("Bottom");
  EXPECT_EQ(banners->shown, (Placements{"Bottom"}));
}

TEST_F(AdsFacade, DisabledRefusesRewardedQuestionsButADirectShowStillPlays) {
  InitializeAll();
  RunToSceneTime(20);
  ASSERT_FALSE(Ads::Enabled);
  EXPECT_FALSE(Ads::CanShowRewardedVideo());
  EXPECT_FALSE(Ads::IsBannerAvailable());
  EXPECT_TRUE(Ads::CanShowInterstitial()) << "the master switch is not part of the pacing question";

  Ads::ShowRewardedVideo(std::nullopt, Recorder());
  EXPECT_EQ(rewarded->shows, (std::vector<ShowCall>{{false, std::nullopt}}));
  // The time is taken when the request is handed over, at 20 s, although the provider has not
  // reported an outcome yet.
  EXPECT_FLOAT_EQ(Ads::LastAdShowTime(), 20.0f);
  EXPECT_TRUE(Results().empty()) << "the outcome comes from the provider, later";

  // The gap has just restarted, but the show does not test it, so the switch is what stops this
  // call. It is dropped silently: the provider gets no callback and the recorder hears nothing.
  Ads::ShowInterstitial(std::nullopt, Recorder());
  Ads::ShowBanner();
  EXPECT_TRUE(interstitials->shows.empty());
  EXPECT_TRUE(interstitials->callbacks.empty());
  EXPECT_TRUE(banners->shown.empty());
  Ads::HideBanner();
  EXPECT_EQ(banners->hidden.size(), 1u);
  EXPECT_TRUE(Results().empty());
}

// The kinds are set to None and the answer is still yes; the empty query list shows that the
// banner provider is not asked either.
TEST_F(AdsFacade, BannerAvailabilityIsTheMasterSwitchAlone) {
  InitializeAll();
  Ads::Enabled = true;
  Ads::SetAdsToShow(AdsToShow::None);
  EXPECT_TRUE(Ads::IsBannerAvailable());
  EXPECT_TRUE(banners->queries.empty());
}

TEST_F(AdsFacade, ASecondInitializeChangesNothing) {
  InitializeAll();
  ASSERT_TRUE(Ads::IsInitialized());
  auto otherRewarded = std::make_shared<FakeRewarded>();
  auto otherInterstitials = std::make_shared<FakeInterstitials>();
  auto otherBanners = std::make_shared<FakeBanners>();
  otherRewarded->SetAvailable(true);
  otherInterstitials->SetAvailable(true);
  Ads::Initialize(otherRewarded, otherInterstitials, otherBanners);
  // The form without providers is tried too: if it took effect, it would drop the ones already in
  // use.
  Ads::Initialize();

  EXPECT_EQ(otherRewarded->starts + otherInterstitials->starts + otherBanners->starts, 0);
  EXPECT_EQ(rewarded->starts + interstitials->starts + banners->starts, 3);
  Ads::Enabled = true;
  Ads::ShowRewardedVideo();
  // Scene time is still 0, inside the default gap, and the show goes through because only
  // CanShowInterstitial tests the gap.
  Ads::ShowInterstitial();
  Ads::ShowBanner();
  EXPECT_EQ(rewarded->shows.size() + interstitials->shows.size() + banners->shown.size(), 3u);
  EXPECT_TRUE(otherRewarded->shows.empty() && otherInterstitials->shows.empty() && otherBanners->shown.empty());
  EXPECT_EQ(rewarded->disposals + interstitials->disposals + banners->disposals, 0) << "the facade never disposes";
}

TEST_F(AdsFacade, NothingAvailableShowsNothingAndOnlyRewardedVideosReportFailed) {
  InitializeAll();
  Ads::Enabled = true;
  // The clock is moved off 0 so that a show time recorded by mistake would read 30 and differ from
  // the 0 expected below.
  RunToSceneTime(30);
  rewarded->SetAvailable(false);
  interstitials->SetAvailable(false);

  Ads::ShowInterstitial(std::nullopt, Recorder());
  EXPECT_TRUE(interstitials->shows.empty());
  EXPECT_TRUE(Results().empty());
  Ads::ShowRewardedVideo(std::nullopt, Recorder());
  EXPECT_TRUE(rewarded->shows.empty());
  EXPECT_EQ(Results(), (std::vector<AdResult>{AdResult::Failed}));
  EXPECT_FLOAT_EQ(Ads::LastAdShowTime(), 0.0f) << "nothing reached a provider";
  Ads::ShowRewardedVideo();  // no callback: nothing to report to
}

// Starting with no providers still counts as initialized. At 30 s, with the switch on, neither the
// gap nor the switch can explain the refusals, so they come from the absent providers.
TEST_F(AdsFacade, WithoutProvidersEveryQuestionIsNoAndOnlyRewardedVideosReportFailed) {
  Ads::Initialize();
  ASSERT_TRUE(Ads::IsInitialized());
  Ads::Enabled = true;
  RunToSceneTime(30);
  EXPECT_FALSE(Ads::CanShowRewardedVideo());
  EXPECT_FALSE(Ads::CanShowInterstitial());
  Ads::ShowInterstitial(std::nullopt, Recorder());
  Ads::ShowBanner();
  Ads::HideBanner();
  EXPECT_TRUE(Results().empty());
  Ads::ShowRewardedVideo(skip, Recorder());
  EXPECT_EQ(Results(), (std::vector<AdResult>{AdResult::Failed}));
}

// An empty string reaches the provider as no placement in CanShowRewardedVideo, in the final
// answer of CanShowInterstitial and in both shows. The availability query for the log line and the
// one made by ShowInterstitial pass it on unchanged.
TEST_F(AdsFacade, EmptyPlacementsCountAsNoneWhereTheFacadeChoosesAndPassAsGivenElsewhere) {
  InitializeAll();
  Ads::Enabled = true;
  RunToSceneTime(20);
  const std::optional<std::string> empty = "";

  EXPECT_TRUE(Ads::CanShowRewardedVideo(empty));
  EXPECT_EQ(rewarded->queries, (Placements{std::nullopt}));
  EXPECT_TRUE(Ads::CanShowInterstitial(empty));
  EXPECT_EQ(interstitials->queries, (Placements{empty, std::nullopt})) << "log line first, then the answer";
  // Cleared so that the next check sees only the query made by the show itself.
  interstitials->queries.clear();

  Ads::ShowInterstitial(empty, Recorder());
  Ads::ShowRewardedVideo(empty, Recorder());
  EXPECT_EQ(interstitials->queries, (Placements{empty}));
  EXPECT_EQ(interstitials->shows, (std::vector<ShowCall>{{false, std::nullopt}}));
  EXPECT_EQ(rewarded->shows, (std::vector<ShowCall>{{false, std::nullopt}}));

  Ads::ShowInterstitial("Level End", Recorder());
  Ads::ShowRewardedVideo(skip, Recorder());
  EXPECT_EQ(interstitials->shows.back(), (ShowCall{true, "Level End"}));
  EXPECT_EQ(rewarded->shows.back(), (ShowCall{true, skip}));
}

TEST_F(AdsFacade, TheAnswerForANamedPlacementAsksThatPlacement) {
  InitializeAll();
  Ads::Enabled = true;
  RunToSceneTime(20);
  // An entry for a named placement overrides the provider's general availability, which stays true
  // for a question without a placement.
  rewarded->placements[skip] = false;
  interstitials->placements["Level End"] = false;
  EXPECT_FALSE(Ads::CanShowRewardedVideo(skip));
  EXPECT_TRUE(Ads::CanShowRewardedVideo());
  EXPECT_FALSE(Ads::CanShowInterstitial("Level End"));
  EXPECT_TRUE(log.Contains("Can Show Interstitial: True | True | False"));
  // An interstitial show asks for the placement it was given, so it is refused here although the
  // default one has an ad. Rewarded shows differ, as the next test pins down.
  Ads::ShowInterstitial("Level End", Recorder());
  EXPECT_TRUE(interstitials->shows.empty());
}

TEST_F(AdsFacade, RewardedShowsCheckTheDefaultPlacementWhateverWasAskedFor) {
  InitializeAll();
  Ads::Enabled = true;
  // The asked-for placement has an ad, the default one has none: refused.
  rewarded->SetAvailable(false);
  rewarded->placements[skip] = true;
  EXPECT_TRUE(Ads::CanShowRewardedVideo(skip));
  Ads::ShowRewardedVideo(skip, Recorder());
  EXPECT_TRUE(rewarded->shows.empty());
  EXPECT_EQ(Results(), (std::vector<AdResult>{AdResult::Failed}));
  // The question before asked for the named placement; the last query, made by the show, names
  // none.
  EXPECT_EQ(rewarded->queries.back(), std::nullopt);

  // The other way round: shown on the asked-for placement.
  rewarded->SetAvailable(true);
  // The question and the show now disagree: the named placement has no ad, yet the show passes
  // because the default one has. A caller who cares about the named placement has to ask
  // CanShowRewardedVideo first.
  rewarded->placements[skip] = false;
  EXPECT_FALSE(Ads::CanShowRewardedVideo(skip));
  Ads::ShowRewardedVideo(skip, Recorder());
  EXPECT_EQ(rewarded->shows, (std::vector<ShowCall>{{true, skip}}));
}

// Traced in scene time: the interstitial at 30 s and the rewarded video at 45 s each move the last
// show time, and the banner calls at 50 s leave it at 45. The next interstitial is therefore
// refused at 50 s and allowed at 45 + 20 = 65 s.
TEST_F(AdsFacade, EveryRequestThatReachesAProviderSetsTheLastShowTimeAndBannersNever) {
  InitializeAll();
  Ads::Enabled = true;
  RunToSceneTime(30);
  Ads::ShowInterstitial();
  EXPECT_FLOAT_EQ(Ads::LastAdShowTime(), 30.0f);
  RunToSceneTime(45);
  Ads::ShowRewardedVideo(skip);  // the provider never answers: it still counts
  EXPECT_FLOAT_EQ(Ads::LastAdShowTime(), 45.0f);
  RunToSceneTime(50);
  Ads::ShowBanner();
  Ads::HideBanner();
  EXPECT_FLOAT_EQ(Ads::LastAdShowTime(), 45.0f);
  EXPECT_FALSE(Ads::CanShowInterstitial()) << "a rewarded video counts for the gap too";
  RunToSceneTime(65);
  EXPECT_TRUE(Ads::CanShowInterstitial());

  // Interstitials need no earlier question: the show itself tests neither the gap nor Forced.
  Ads::SetAdsToShow(AdsToShow::None);
  Ads::ShowInterstitial();
  EXPECT_EQ(interstitials->shows.size(), 2u);
  EXPECT_FLOAT_EQ(Ads::LastAdShowTime(), 65.0f);
  // The setter takes a value earlier than the present one; the time is replaced, not raised to the
  // later of the two.
  Ads::SetLastAdShownTime(7);
  EXPECT_FLOAT_EQ(Ads::LastAdShowTime(), 7.0f);
}

// The banner provider starts after the other two, so its exception leaves them running and only
// the facade uninitialized. The retry then skips the providers that are already initialized and
// starts the banner again, which is why its count is 2 and theirs stays 1.
TEST_F(AdsFacade, ABannerStartThatThrowsIsLoggedAndALaterCallTriesAgain) {
  banners->throwOnStart = true;
  InitializeAll();
  EXPECT_FALSE(Ads::IsInitialized());
  // The full list of errors is compared, so the failure is logged once, with the exception's text
  // after the colon.
  EXPECT_EQ(log.Texts(Engine::LogLevel::Error), std::vector<std::string>{"Ads failed to initialise: no banner view"});
  EXPECT_TRUE(rewarded->IsInitialized()) << "the providers before the banner were started";
  EXPECT_TRUE(interstitials->IsInitialized());

  banners->throwOnStart = false;
  InitializeAll();
  EXPECT_TRUE(Ads::IsInitialized());
  EXPECT_EQ(banners->starts, 2);
  EXPECT_EQ(rewarded->starts, 1) << "a provider starts once";
  EXPECT_EQ(interstitials->starts, 1);
}

// Copies of an AsyncBool share one pending result: completing the local handle completes the start
// the provider is waiting on, even through a const object.
TEST_F(AdsFacade, ProvidersThatFinishStartingLaterAreNotWaitedFor) {
  const Corvane::Advertisements::AsyncBool rewardedStart;
  const Corvane::Advertisements::AsyncBool interstitialStart;
  rewarded->pendingStart = rewardedStart;
  interstitials->pendingStart = interstitialStart;
  InitializeAll();
  EXPECT_TRUE(Ads::IsInitialized());
  EXPECT_EQ(banners->starts, 1) << "the banner was started without waiting for the others";
  EXPECT_FALSE(rewarded->IsInitialized());
  EXPECT_FALSE(interstitials->IsInitialized());

  host.Frame();
  rewardedStart.Complete(true);
  // A start that ends with false leaves that provider uninitialized, while the other one becomes
  // ready.
  interstitialStart.Complete(false);
  EXPECT_TRUE(rewarded->IsInitialized());
  EXPECT_FALSE(interstitials->IsInitialized());
  EXPECT_EQ(rewarded->starts, 1);
}

// Each value is first moved away from its default, so the checks after the restart cannot pass by
// chance. The hooks registered once in SetUp also cover this second start.
TEST_F(AdsFacade, AnAppStartPutsTheFacadeBack) {
  InitializeAll();
  Ads::Enabled = true;
  Ads::SetAdsToShow(AdsToShow::Banners);
  Ads::SetLastAdShownTime(50);
  host.Quit();
  ASSERT_TRUE(host.Start());
  EXPECT_FALSE(Ads::IsInitialized());
  EXPECT_FALSE(Ads::Enabled);
  EXPECT_EQ(Ads::AdsToShow(), AdsToShow::All);
  EXPECT_FLOAT_EQ(Ads::LastAdShowTime(), 0.0f);
  Ads::ShowRewardedVideo(std::nullopt, Recorder());
  EXPECT_EQ(Results(), (std::vector<AdResult>{AdResult::Failed})) << "the providers were let go";
  EXPECT_TRUE(rewarded->shows.empty());
  // A new provider is accepted and started, where a second Initialize in the same run would have
  // been ignored.
  auto other = std::make_shared<FakeRewarded>();
  Ads::Initialize(other);
  EXPECT_EQ(other->starts, 1);
}

}  // namespace
