/*
 * Checks the calendar's own rules: which day is due, when a streak goes on or restarts, how long
 * until the next prize, and what survives a restart. Its time is the wall clock plus a saved
 * offset, and the tests move either one. After a move they call Recheck or Tick to bring the
 * available day up to date, where 0 means nothing is due. Progress is loaded while the calendar is
 * built, so the restart tests read it before any start.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "CalendarFixture.h"
#include "engine/core/Log.h"

namespace DailyRewardsTesting {
namespace {

class RewardCalendarTest : public CalendarFixture {};

TEST_F(RewardCalendarTest, OnePrizePerCalendarDayInARowAndAMissedDayRestartsTheStreak) {
  StartApp();
  BuildCalendar(CoinPrizes(3), false);
  StartCalendar();
  EXPECT_EQ(calendar->AvailableDay(), 1);
  calendar->Claim();
  EXPECT_EQ(calendar->LastClaimedDay(), 1);
  EXPECT_EQ(calendar->AvailableDay(), 0);
  calendar->Claim();  // nothing due: nothing changes
  EXPECT_EQ(calendar->LastClaimedDay(), 1);

  // The claim was at 10:00. Only 14 hours later, at midnight, day 2 is due: the calendar counts
  // dates, not spans of 24 hours.
  AdvanceClockHours(13);  // 23:00 the same day
  calendar->Recheck();
  EXPECT_EQ(calendar->AvailableDay(), 0);
  AdvanceClockHours(1);  // midnight
  calendar->Tick();
  EXPECT_EQ(calendar->AvailableDay(), 2);
  calendar->Claim();
  AdvanceClockHours(48);  // a whole calendar day missed
  calendar->Recheck();
  EXPECT_EQ(calendar->AvailableDay(), 1);
  // The missed day also wipes the last claimed day at once, without waiting for the next claim.
  EXPECT_EQ(calendar->LastClaimedDay(), 0);
}

TEST_F(RewardCalendarTest, TheDayAfterTheLastPrizeStartsTheListAgain) {
  StartApp();
  BuildCalendar(CoinPrizes(2), false);
  StartCalendar();
  calendar->Claim();
  AdvanceClockHours(24);
  // No Recheck comes first: Claim looks at the clock itself and finds day 2 due.
  calendar->Claim();
  EXPECT_EQ(calendar->LastClaimedDay(), 2);
  AdvanceClockHours(24);
  calendar->Recheck();
  // No day was missed here; with two prizes, day 3 simply wraps round to day 1.
  EXPECT_EQ(calendar->AvailableDay(), 1);
}

TEST_F(RewardCalendarTest, DayHasPassedMeansExactlyOneWholeDaySinceTheLastClaim) {
  StartApp();
  BuildCalendar(CoinPrizes(7), false);
  StartCalendar();
  EXPECT_FALSE(calendar->DayHasPassed()) << "never claimed";
  calendar->Claim();
  struct Case {
    double hoursAfterClaim;
    bool passed;
  };
  // The span is closed at 24 hours and open at 48, so both edges are tested together with a value
  // just below each.
  for (const Case& c : {Case{0, false}, Case{23.99, false}, Case{24, true}, Case{47.99, true}, Case{48, false}}) {
    // The wall clock stands still and the offset is set, not added to, so it equals the time since
    // the claim in every case.
    calendar->SetClockOffset(Hours(c.hoursAfterClaim));
    EXPECT_EQ(calendar->DayHasPassed(), c.passed) << c.hoursAfterClaim << " hours";
  }
}

TEST_F(RewardCalendarTest, TimeUntilNextCountsToTheMidnightAfterTheLastClaim) {
  clock = Engine::WallClock::FromDateTime(2026, 6, 1, 18, 57);
  StartApp();
  BuildCalendar(CoinPrizes(7), false);
  StartCalendar();
  EXPECT_EQ(calendar->TimeUntilNext(), 0) << "a prize is due";
  calendar->Claim();
  EXPECT_EQ(RewardCalendar::FormatTime(calendar->TimeUntilNext()), "05:03:00");
  // 5.05 hours are 5 hours and 3 minutes, so the clock lands exactly on midnight.
  AdvanceClockHours(5.05);
  EXPECT_EQ(calendar->TimeUntilNext(), 0);
}

TEST_F(RewardCalendarTest, FormatTimeLeavesOutWholeDays) {
  struct Case {
    int64_t span;
    const char* text;
  };
  // In the last case 49 hours leave 1 after two whole days, and the 9'999'999 ticks fall just
  // short of a second: they are cut off, not rounded up to 01:01:00.
  for (const Case& c : {Case{0, "00:00:00"}, Case{Hours(5) + Hours(3.0 / 60), "05:03:00"}, Case{Hours(25), "01:00:00"},
                        Case{Hours(49) + 59 * Engine::WallClock::TicksPerSecond + 9'999'999, "01:00:59"}})
    EXPECT_EQ(RewardCalendar::FormatTime(c.span), c.text);
}

TEST_F(RewardCalendarTest, TheStreakAndTheClockOffsetSurviveARestart) {
  StartApp();
  BuildCalendar(CoinPrizes(7), false);
  StartCalendar();
  calendar->Claim();
  // The offset alone makes day 2 claimable; the wall clock has not moved.
  calendar->SetClockOffset(Hours(24));
  calendar->Claim();
  QuitApp();

  StartApp();
  BuildCalendar(CoinPrizes(7), false);
  EXPECT_EQ(calendar->LastClaimedDay(), 2);
  EXPECT_EQ(calendar->ClockOffset(), Hours(24));
  EXPECT_EQ(calendar->AvailableDay(), 0);
  // This day comes on top of the kept offset. Had the offset been lost, the clock would only have
  // reached the moment of the last claim and day 3 would not be due.
  AdvanceClockHours(24);
  calendar->Recheck();
  EXPECT_EQ(calendar->AvailableDay(), 3);
}

TEST_F(RewardCalendarTest, DaysSkippedOnTheOffsetNeverBreakTheStreakAcrossARestart) {
  clock = Engine::WallClock::FromDateTime(2026, 6, 1, 23, 50);
  StartApp();
  BuildCalendar(CoinPrizes(7), false);
  StartCalendar();
  calendar->Claim();
  calendar->SetClockOffset(RewardCalendar::OneDay);  // skipped ahead, not yet claimed
  QuitApp();

  AdvanceClockHours(0.25);  // 00:05: two days after the claim on the calendar's clock
  StartApp();
  BuildCalendar(CoinPrizes(7), false);
  // The claim was on 1 June and the calendar's clock now reads 3 June, which looks like a missed
  // day. One of the two days is the offset, and only days passed on the wall clock can break the
  // streak.
  EXPECT_EQ(calendar->AvailableDay(), 2);
  calendar->Claim();
  // The claim uses the skip up: a day missed on the wall clock after it restarts the streak.
  AdvanceClockHours(48);
  calendar->Recheck();
  EXPECT_EQ(calendar->AvailableDay(), 1);
}

TEST_F(RewardCalendarTest, ADamagedProgressFileIsMovedAsideAndTheStreakRestarts) {
  // Three kinds of damage: text that does not parse, a number out of range and a value of the
  // wrong type.
  for (const char* text : {"{not json", R"({"LastClaimedDay": -3})", R"({"ClockOffset": "a day"})"}) {
    WriteSave(RewardCalendar::SaveKey, text);
    Engine::LogCapture log;
    StartApp();
    BuildCalendar(CoinPrizes(7), false);
    EXPECT_EQ(calendar->LastClaimedDay(), 0) << text;
    EXPECT_EQ(calendar->AvailableDay(), 1) << text;
    // Exactly one error for each damaged file, so the fault is neither silent nor reported again
    // by a later step.
    EXPECT_EQ(log.Texts(Engine::LogLevel::Error).size(), 1u) << text;
    QuitApp();
    int damaged = 0;
    for (const auto& name : FileNames()) damaged += name.starts_with("DailyRewardCalendar.json.damaged") ? 1 : 0;
    EXPECT_GE(damaged, 1) << text;
    // The moved file must go too, or the next case would count it as its own.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove(entry.path());
  }
}

TEST_F(RewardCalendarTest, PrizesComeFromTheDataAsset) {
  std::vector<Prize> prizes;
  std::string error;
  ASSERT_TRUE(RewardCalendar::LoadPrizes(RewardCalendar::DefaultPrizesAsset, prizes, &error)) << error;
  ASSERT_FALSE(prizes.empty());
  EXPECT_EQ(prizes[0].Unit, "Coins");
  EXPECT_EQ(RewardCalendar::LoadPrizes("no_such_prizes.json", prizes, &error), false);
  // The message has to name the asset that could not be loaded.
  EXPECT_NE(error.find("no_such_prizes.json"), std::string::npos);
}

TEST_F(RewardCalendarTest, InitialisedIsRaisedOnceAfterTheFirstFrame) {
  StartApp();
  BuildCalendar(CoinPrizes(1), false);
  int raised = 0;
  auto subscription = calendar->initialised.Subscribe([&](bool error, const std::string&) {
    EXPECT_FALSE(error);
    ++raised;
  });
  EXPECT_EQ(raised, 0);
  // Several frames, to show that the event is not raised again after the first.
  host->Frames(5);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(RewardCalendar::Instance(), calendar);
}

}  // namespace
}  // namespace DailyRewardsTesting
