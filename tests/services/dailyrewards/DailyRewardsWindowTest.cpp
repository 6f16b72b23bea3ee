/*
 * Drives the daily rewards window through its buttons and checks its texts, the coins paid and the
 * calendar behind it. A test starts the app, installs a video back-end if it needs one, builds the
 * calendar and starts it, and only then presses buttons. Time comes from the fixture's clock, so a
 * test moves the clock and runs a frame before it reads the window again. Claims are saved in the
 * fixture's folder, which lets a test quit and start again as the next run; tests that loop over
 * cases empty that folder between cases.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "CalendarFixture.h"
#include "ads/AdMobRewardedProvider.h"
#include "ads/FakeProviders.h"
#include "engine/core/Log.h"
#include "engine/math/Format.h"
#include "game/state/PlayerTreasure.h"

namespace DailyRewardsTesting {
namespace {

namespace Ads = Corvane::Advertisements;
using Delvon::GameData::PlayerTreasure;

// Adds two interchangeable video back-ends to the calendar fixture: one plays videos over the
// simulated network in its own time, the other leaves the answer to the test. Tests that call
// neither run without a video.
class DailyRewardsWindowTest : public CalendarFixture {
 protected:
  // The rewarded back-end over the simulated network, as a device build has it.
  void InstallSimulatedVideos(Sdk::Ads::AdNetworkSettings settings = {.latencyMs = 100, .showDurationSeconds = 1.0}) {
    Sdk::Ads::AdNetwork::Install(settings);
    Engine::Device::SetRunsOnDevice(true);
    Ads::Ads::Initialize(std::make_shared<Ads::AdMobRewardedProvider>(std::vector<Ads::AdMob::PlacementPair>{
        {DailyRewardsInterface::VideoPlacement, Sdk::Ads::AdNetwork::TestRewardedUnit}}));
    Ads::Ads::Enabled = true;
  }
  // The caller keeps the returned fake because a video started on it is answered by the test
  // itself, which calls the last stored callback with the result it wants.
  std::shared_ptr<AdsTesting::FakeRewarded> InstallFakeVideos() {
    auto fake = std::make_shared<AdsTesting::FakeRewarded>();
    fake->SetAvailable(true);
    Engine::Device::SetRunsOnDevice(true);
    Ads::Ads::Initialize(fake);
    Ads::Ads::Enabled = true;
    return fake;
  }
  // The simulated network answers after a delay, so a video is not ready straight after the
  // install. The wait is bounded and returns false when it runs out, which is why callers assert
  // on it.
  bool VideoReady() {
    return host->RunUntil([] { return Ads::Ads::CanShowRewardedVideo(DailyRewardsInterface::VideoPlacement); }, 600);
  }
  int ElementsIn(DailyRewardElement::State state) const {
    int count = 0;
    for (const DailyRewardElement* element : window->dailyRewardsUI) count += element->state == state ? 1 : 0;
    return count;
  }
};

TEST_F(DailyRewardsWindowTest, ADuePrizeOpensTheWindowAndTheClaimPaysCoinsOnce) {
  StartApp();
  BuildCalendar({{"Coins", 50, "coins"}, {"Gems", 5, "gem"}});
  // Captured before the calendar starts, because the APPEAR line is logged during the start. The
  // capture stays alive over the restart below and also sees the second claim.
  Engine::LogCapture log;
  StartCalendar();
  ASSERT_EQ(window->dailyRewardsUI.size(), 2u);
  EXPECT_TRUE(log.Contains("APPEAR True"));
  EXPECT_TRUE(WindowShown());
  EXPECT_EQ(window->dailyRewardsUI[0]->textDay->text, "Day 1");
  EXPECT_EQ(window->dailyRewardsUI[0]->textReward->text, "50 Coins");
  EXPECT_EQ(window->textTimeDue->text, "You can claim your reward!");
  EXPECT_EQ(ElementsIn(DailyRewardElement::State::Available), 1);
  // The days are copied into the hidden window and refreshed before it first shows them.
  EXPECT_EQ(window->dailyRewardsUI[1]->background->color.r, 0.2f) << "a day not yet due keeps its own colour";

  int changes = 0;
  // Counts the notifications and not the coins: a prize paid in two parts would leave the right
  // balance but raise the count to 2.
  auto watch = PlayerTreasure::coinCountChanged.Subscribe([&](int) { ++changes; });
  const int coins = PlayerTreasure::GetCoinCount();
  const int lifetime = PlayerTreasure::GetLifetimeCoinCount();
  Press(window->buttonClaim);
  EXPECT_EQ(PlayerTreasure::GetCoinCount(), coins + 50);
  EXPECT_EQ(PlayerTreasure::GetLifetimeCoinCount(), lifetime + 50);
  EXPECT_EQ(changes, 1);
  // Read from the save file while the app is still running, so a claim that waited for the quit to
  // be saved would fail here.
  EXPECT_EQ(ReadSave("CoinsSave")["CoinCount"], coins + 50) << "the prize is on disk at once";
  EXPECT_TRUE(Shown(window->textReward));
  EXPECT_EQ(window->textReward->text, "You got 50 Coins!");
  EXPECT_FALSE(Shown(window->buttonClaim));
  EXPECT_EQ(ElementsIn(DailyRewardElement::State::Claimed), 1);
  EXPECT_NE(window->dailyRewardsUI[0]->background->color.r, 0.2f) << "claimed days wear the claim colour";

  Press(window->buttonCloseReward);
  EXPECT_FALSE(WindowShown()) << "keep-open is off";

  // The next day, in the next run, the second prize is no coins: logged, not paid.
  QuitApp();
  // One day after the first claim keeps the streak, so the second entry of the list is the one on
  // offer.
  AdvanceClockHours(24);
  StartApp();
  BuildCalendar({{"Coins", 50, "coins"}, {"Gems", 5, "gem"}});
  StartCalendar();
  EXPECT_TRUE(WindowShown());
  Press(window->buttonClaim);
  // Still measured against the balance from before the first claim: the 50 coins of day 1 came
  // through the restart and the 5 gems added nothing.
  EXPECT_EQ(PlayerTreasure::GetCoinCount(), coins + 50);
  EXPECT_TRUE(log.Contains("Gems"));
  EXPECT_TRUE(log.Contains("5"));
}

TEST_F(DailyRewardsWindowTest, OnlyTheUnitCoinsWrittenExactlyIsPaid) {
  struct Case {
    const char* unit;
    int paid;
  };
  // The comparison is exact: another case or one trailing space already makes it a unit that pays
  // no coins.
  for (const Case& c : {Case{"Coins", 50}, Case{"coins", 0}, Case{"COINS", 0}, Case{"Coins ", 0}}) {
    StartApp();
    BuildCalendar({{c.unit, 50, "coins"}});
    StartCalendar();
    const int coins = PlayerTreasure::GetCoinCount();
    Press(window->buttonClaim);
    EXPECT_EQ(PlayerTreasure::GetCoinCount() - coins, c.paid) << c.unit;
    QuitApp();
    // Without this the next case would load today's claim from the folder and find no prize due.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove(entry.path());
  }
}

TEST_F(DailyRewardsWindowTest, AnAmountOfZeroShowsTheUnitAlone) {
  StartApp();
  BuildCalendar({{"Mystery Chest", 0, "chest"}});
  StartCalendar();
  EXPECT_EQ(window->dailyRewardsUI[0]->textReward->text, "Mystery Chest");
  Press(window->buttonClaim);
  EXPECT_EQ(window->textReward->text, "You got Mystery Chest!");
  // With the flag off the text is the bare amount, 7, without its unit.
  EXPECT_EQ(DailyRewardElement::RewardText({"Coins", 7, ""}, false), "7");
}

TEST_F(DailyRewardsWindowTest, TheCountdownShowsHoursMinutesAndSecondsWithoutWholeDays) {
  // From 18:57 to midnight are 5 hours and 3 minutes, the 05:03:00 expected below.
  clock = Engine::WallClock::FromDateTime(2026, 6, 1, 18, 57);
  StartApp();
  BuildCalendar(CoinPrizes(7));
  StartCalendar();
  Press(window->buttonClaim);
  EXPECT_EQ(window->textTimeDue->text, "Come back in 05:03:00 for your next reward");

  // The wall clock set back a day: 25 hours to the next prize.
  clock = Engine::WallClock::FromDateTime(2026, 5, 31, 23, 0);
  // The countdown still aims at the midnight after the claim, the start of 2 June, and does not
  // move back with the clock. The text drops the whole day, so 25 hours read 01:00:00.
  host->Frame();
  EXPECT_EQ(window->textTimeDue->text, "Come back in 01:00:00 for your next reward");

  // At midnight after the claim the prize is due again.
  clock = Engine::WallClock::FromDateTime(2026, 6, 2, 0, 0);
  host->Frame();
  EXPECT_TRUE(window->readyToClaim);
  EXPECT_EQ(window->textTimeDue->text, "You can claim your reward!");
  EXPECT_TRUE(Shown(window->buttonClaim));
}

TEST_F(DailyRewardsWindowTest, TheVideoButtonWaitsForTheFreeClaimAndALoadableVideo) {
  StartApp();
  InstallSimulatedVideos();
  BuildCalendar(CoinPrizes(7));
  StartCalendar();
  ASSERT_TRUE(VideoReady());
  // The video is ready by now, so after this frame the missing free claim is the one thing that
  // can keep the button off.
  host->Frame();
  EXPECT_FALSE(window->buttonClaimWithAd->interactable) << "before the free claim";
  Press(window->buttonClaim);
  EXPECT_TRUE(window->buttonClaimWithAd->interactable);

  // No video can be shown: never interactable.
  Ads::Ads::Enabled = false;
  host->Frame();
  EXPECT_FALSE(window->buttonClaimWithAd->interactable);
}

// No back-end is installed here, so the free claim alone must not switch the button on.
TEST_F(DailyRewardsWindowTest, NoVideoAtAllLeavesTheButtonOffAfterTheFreeClaim) {
  StartApp();
  BuildCalendar(CoinPrizes(7));
  StartCalendar();
  Press(window->buttonClaim);
  host->Frames(3);
  EXPECT_FALSE(window->buttonClaimWithAd->interactable);
}

TEST_F(DailyRewardsWindowTest, DayHasPassedHidesTheVideoButtonOnceTheFreePrizeIsClaimed) {
  StartApp();
  BuildCalendar(CoinPrizes(7));
  StartCalendar();
  Press(window->buttonClaim);
  EXPECT_TRUE(Shown(window->buttonClaimWithAd)) << "no day has passed since the claim";
  // Free claim and video change places: once DayHasPassed is true the video button goes and the
  // claim button comes back for the next prize.
  window->AdvanceDay();
  EXPECT_TRUE(calendar->DayHasPassed());
  EXPECT_FALSE(Shown(window->buttonClaimWithAd));
  EXPECT_TRUE(Shown(window->buttonClaim)) << "the next day's prize is due";
}

TEST_F(DailyRewardsWindowTest, FailedCancelledAndClosedVideosOnlyLog) {
  StartApp();
  auto fake = InstallFakeVideos();
  BuildCalendar(CoinPrizes(7));
  StartCalendar();
  Press(window->buttonClaim);
  const int coins = PlayerTreasure::GetCoinCount();
  struct Case {
    Ads::AdResult result;
    const char* line;
  };
  for (const Case& c : {Case{Ads::AdResult::Failed, "CLAIM ADD REWARD Failed"},
                        Case{Ads::AdResult::Canceled, "CLAIM ADD REWARD Canceled"},
                        Case{Ads::AdResult::Closed, "CLAIM ADD REWARD Closed"}}) {
    // A new capture for each case, so a line logged by an earlier result cannot satisfy the check.
    Engine::LogCapture log;
    Press(window->buttonClaimWithAd);
    ASSERT_FALSE(fake->callbacks.empty());
    // The press only starts the video; its outcome arrives with this call.
    fake->callbacks.back()(c.result);
    EXPECT_TRUE(log.Contains(c.line));
    EXPECT_EQ(calendar->ClockOffset(), 0);
    EXPECT_EQ(calendar->LastClaimedDay(), 1);
    EXPECT_EQ(PlayerTreasure::GetCoinCount(), coins);
    // The free claim still counts as made, which keeps the video button usable for the next case
    // on the same window.
    EXPECT_TRUE(window->freeRewardGot);
  }
  EXPECT_EQ(fake->shows.back().placement, std::optional<std::string>(DailyRewardsInterface::VideoPlacement));
}

TEST_F(DailyRewardsWindowTest, EachWatchedVideoClaimsTheNextDayAndMovesTheClockADay) {
  StartApp();
  InstallSimulatedVideos();
  BuildCalendar(CoinPrizes(7));
  StartCalendar();
  Engine::LogCapture log;
  Press(window->buttonClaim);
  for (int round = 1; round <= 2; ++round) {
    ASSERT_TRUE(VideoReady());
    host->Frame();
    const int coins = PlayerTreasure::GetCoinCount();
    if (round == 1) {
      Press(window->buttonClaimWithAd);
    } else {
      // After a video claim the button waits for a free claim, and none is due: the handler
      // itself is asked for the second video in a row.
      EXPECT_FALSE(window->buttonClaimWithAd->interactable);
      window->ClaimWithAd();
    }
    // Both flags are needed: a watched video sets the ad flag and uses up the free claim. The
    // simulated video takes time to play, so the test polls for them.
    ASSERT_TRUE(host->RunUntil([&] { return window->adRewardGot && !window->freeRewardGot; }, 600)) << round;
    EXPECT_EQ(calendar->ClockOffset(), round * RewardCalendar::OneDay);
    EXPECT_EQ(calendar->LastClaimedDay(), round + 1);
    // The prize grows by 10 a day: the first video claims day 2 for 20 coins, the second day 3 for
    // 30.
    EXPECT_EQ(PlayerTreasure::GetCoinCount(), coins + (round + 1) * 10);
    EXPECT_EQ(window->textReward->text, Engine::Format("You got {0} Coins!", (round + 1) * 10));
    // Cleared by hand, since the state left by round 1 is the very one the wait looks for, and
    // round 2 would pass it before its video had ended.
    window->adRewardGot = false;
  }
  EXPECT_EQ(log.Count("CLAIM ADD REWARD Success"), 2);
}

// Day 1 claimed at a time of day, then the wall clock moved on (through each step of `moves`):
// what the open window offers, then what the streak becomes once the offered button is pressed
// (the video where it is offered, a watched one; else the free claim).
TEST_F(DailyRewardsWindowTest, TheClockTableOfferAndStreak) {
  enum class Then { Video, Claim };
  struct Row {
    const char* name;
    int claimHour, claimMinute;
    // Each entry counts from the claim, not from the entry before: 598.5 then 599.5 is one second
    // of movement, from 1.5 to 0.5 seconds before midnight.
    std::vector<double> moves;  // seconds after the claim, in turn
    // The video is hidden from 24 up to 48 hours after the claim. That is why 10:00 plus exactly
    // 48 hours offers it, while 23:50 plus 87300 seconds, 24 hours and 15 minutes, does not,
    // though both have missed a calendar day.
    bool claimOffered, videoOffered;
    const char* text;
    Then press;
    int streak;             // the last claimed day after the press
    const char* textAfter;  // the window's text after it
  };
  const char* ready = "You can claim your reward!";
  // In the first row the claim is at 10:00 and 300 seconds make it 10:05, with 13:55:00 left to
  // midnight. The watched video claims day 2 and moves the calendar's clock on a whole day, to
  // 10:05 again, so the countdown reads the same afterwards.
  const std::vector<Row> rows = {
      {"morning, five minutes on", 10, 0, {300}, false, true, "Come back in 13:55:00 for your next reward", Then::Video,
       2, "Come back in 13:55:00 for your next reward"},
      // The skip after midnight, with day 2 already due, claims day 2: it does not restart.
      {"23:50, moved to 00:05", 23, 50, {900}, true, true, ready, Then::Video, 2,
       "Come back in 23:55:00 for your next reward"},
      {"23:50, moved to 00:05, free claim", 23, 50, {900}, true, true, ready, Then::Claim, 2,
       "Come back in 23:55:00 for your next reward"},
      // The countdown's last second, under one second left, reads 00:00:00.
      {"23:50, 1.5 s before midnight", 23, 50, {598.5}, false, true, "Come back in 00:00:01 for your next reward",
       Then::Video, 2, "Come back in 00:00:01 for your next reward"},
      {"23:50, 1.5 s then 0.5 s before midnight", 23, 50, {598.5, 599.5}, false, true,
       "Come back in 00:00:00 for your next reward", Then::Video, 2, "Come back in 00:00:00 for your next reward"},
      // A whole day after the claim the video makes way for the free claim of the next day.
      {"morning, a day on", 10, 0, {86400}, true, false, ready, Then::Claim, 2,
       "Come back in 14:00:00 for your next reward"},
      // A calendar day missed on the wall clock restarts the streak, with a video or without.
      {"morning, two days on", 10, 0, {2 * 86400}, true, true, ready, Then::Video, 1,
       "Come back in 14:00:00 for your next reward"},
      {"23:50, moved to 00:05 the day after next", 23, 50, {87300}, true, false, ready, Then::Claim, 1,
       "Come back in 23:55:00 for your next reward"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const int64_t claimedAt = Engine::WallClock::FromDateTime(2026, 6, 1, row.claimHour, row.claimMinute);
    clock = claimedAt;
    StartApp();
    Ads::Ads::ResetStaticState();  // the facade takes its providers once per process
    auto fake = InstallFakeVideos();
    // Keep-open is on, so closing the reward below leaves the window up and its buttons can still
    // be checked.
    BuildCalendar(CoinPrizes(7), true, true);
    StartCalendar();
    Press(window->buttonClaim);
    Press(window->buttonCloseReward);
    for (double seconds : row.moves) {
      clock = claimedAt + static_cast<int64_t>(seconds * Engine::WallClock::TicksPerSecond);
      // A frame after every step lets the window see each moment in turn, as an open window would,
      // instead of jumping to the last one.
      host->Frame();
    }
    EXPECT_EQ(Shown(window->buttonClaim), row.claimOffered);
    // Offered means both visible and pressable; a button that is shown but greyed out counts as
    // not offered.
    EXPECT_EQ(Shown(window->buttonClaimWithAd) && window->buttonClaimWithAd->interactable, row.videoOffered);
    EXPECT_EQ(window->textTimeDue->text, row.text);
    if (row.press == Then::Video) {
      Press(window->buttonClaimWithAd);
      ASSERT_FALSE(fake->callbacks.empty());
      fake->callbacks.back()(Ads::AdResult::Success);
      host->Frame();
    } else {
      Press(window->buttonClaim);
    }
    EXPECT_EQ(calendar->LastClaimedDay(), row.streak);
    EXPECT_EQ(window->textTimeDue->text, row.textAfter);
    QuitApp();
    for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove(entry.path());
  }
}

// Keep-open is on here as well, and it does not bring up a window that has no days to show.
TEST_F(DailyRewardsWindowTest, AnEmptyCalendarKeepsItsWindowHidden) {
  StartApp();
  BuildCalendar({}, true, true);
  Engine::LogCapture log;
  StartCalendar();
  host->Frames(3);
  EXPECT_FALSE(WindowShown());
  EXPECT_TRUE(log.Contains("APPEAR False"));
  EXPECT_FALSE(window->readyToClaim);
}

TEST_F(DailyRewardsWindowTest, NothingDueKeepsTheWindowClosedUnlessKeepOpen) {
  for (bool keepOpen : {false, true}) {
    StartApp();
    BuildCalendar(CoinPrizes(3), true, keepOpen);
    StartCalendar();
    Press(window->buttonClaim);
    Press(window->buttonCloseReward);
    EXPECT_EQ(WindowShown(), keepOpen);
    QuitApp();
    StartApp();
    BuildCalendar(CoinPrizes(3), true, keepOpen);
    StartCalendar();
    // In this second run the claim is known only from the save, so the check covers a window that
    // starts with nothing due, where the one above covers a window closed after its claim.
    EXPECT_EQ(WindowShown(), keepOpen) << "claimed today already";
    QuitApp();
    for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove(entry.path());
  }
}

TEST_F(DailyRewardsWindowTest, DebugResetForgetsClaimsAndTheOffset) {
  StartApp();
  BuildCalendar(CoinPrizes(3));
  StartCalendar();
  Press(window->buttonClaim);
  window->AdvanceHour();
  EXPECT_EQ(calendar->ClockOffset(), RewardCalendar::OneHour);
  // The reset has to clear the offset together with the claim: both are saved, and a claim day of
  // 0 with the minimum time is the state of a calendar that was never claimed.
  window->ResetCalendar();
  EXPECT_EQ(calendar->ClockOffset(), 0);
  EXPECT_EQ(calendar->LastClaimTime(), RewardCalendar::MinTime);
  EXPECT_EQ(calendar->LastClaimedDay(), 0);
  // The window learns of the reset prize from the calendar on the next frame.
  host->Frame();
  EXPECT_TRUE(window->readyToClaim);
}

}  // namespace
}  // namespace DailyRewardsTesting
