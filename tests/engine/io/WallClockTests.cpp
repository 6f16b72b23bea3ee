/*
 * Pins down WallClock's tick count: 0 at the start of year 1, with 10,000,000 ticks to a second.
 * The first tests check the pure conversions between calendar fields, ISO text and ticks. The
 * later ones check Now(), whose source is shared static state, so a test that replaces the source
 * also resets it before it ends.
 */
#include "engine/core/Time.h"
#include "engine/io/WallClock.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace {

using Engine::WallClock;

TEST(WallClock, CalendarDatesAsTicks) {
  constexpr std::int64_t day = WallClock::TicksPerDay;
  EXPECT_EQ(WallClock::FromDateTime(1, 1, 1), 0);
  EXPECT_EQ(WallClock::FromDateTime(1, 1, 2), day);
  EXPECT_EQ(WallClock::FromDateTime(1970, 1, 1), 621355968000000000);
  // 2026-06-01 is day 20605 after the Unix epoch.
  EXPECT_EQ(WallClock::FromDateTime(2026, 6, 1, 10, 0, 0), 621355968000000000 + 20605 * day + 10 * 3600 * WallClock::TicksPerSecond);
  // The century rule decides these four: 2024 and 2000 have a February 29, so the gap is two days.
  // 2023 and 1900 have none; 1900 divides by 100 but not by 400.
  EXPECT_EQ(WallClock::FromDateTime(2024, 3, 1) - WallClock::FromDateTime(2024, 2, 28), 2 * day);
  EXPECT_EQ(WallClock::FromDateTime(2023, 3, 1) - WallClock::FromDateTime(2023, 2, 28), day);
  EXPECT_EQ(WallClock::FromDateTime(2000, 3, 1) - WallClock::FromDateTime(2000, 2, 28), 2 * day);
  EXPECT_EQ(WallClock::FromDateTime(1900, 3, 1) - WallClock::FromDateTime(1900, 2, 28), day);
  // A month past 12 carries into the next year instead of failing, unlike in ParseIso, which
  // rejects "2026-13-01".
  EXPECT_EQ(WallClock::FromDateTime(2026, 13, 1), WallClock::FromDateTime(2027, 1, 1));
}

TEST(WallClock, IsoTextRoundTrips) {
  for (const char* text : {"0001-01-01T00:00:00", "1970-01-01T00:00:00", "2024-02-29T23:59:59", "2026-06-01T10:00:00",
                           "9999-12-31T23:59:59"}) {
    std::optional<std::int64_t> ticks = WallClock::ParseIso(text);
    ASSERT_TRUE(ticks) << text;
    EXPECT_EQ(WallClock::ToIso(*ticks), text);
  }
  // The added 1,234,567 ticks are less than one second, so they must show up in subsecondTicks
  // alone and leave the second at 9.
  const WallClock::DateTime parts = WallClock::ToDateTime(WallClock::FromDateTime(2024, 2, 29, 13, 5, 9) + 1234567);
  EXPECT_EQ(parts.year, 2024);
  EXPECT_EQ(parts.month, 2);
  EXPECT_EQ(parts.day, 29);
  EXPECT_EQ(parts.hour, 13);
  EXPECT_EQ(parts.minute, 5);
  EXPECT_EQ(parts.second, 9);
  EXPECT_EQ(parts.subsecondTicks, 1234567);
}

TEST(WallClock, ParseIsoTable) {
  const std::int64_t morning = WallClock::FromDateTime(2026, 6, 1, 10, 0, 0);
  struct Case {
    const char* text;
    std::optional<std::int64_t> ticks;
  };
  // A fraction is scaled to seven digits, so ".5" is 5,000,000 ticks. Digits eight and nine are
  // accepted but dropped, and a tenth makes the text invalid. Fields need their full width, and
  // zone suffixes, outer spaces and a lowercase t are refused.
  const Case cases[] = {
      {"2026-06-01", WallClock::FromDateTime(2026, 6, 1)},
      {"2026-06-01T10:00", morning},
      {"2026-06-01T10:00:00", morning},
      {"2026-06-01T10:00:00.5", morning + 5'000'000},
      {"2026-06-01T10:00:00.1234567", morning + 1'234'567},
      {"2026-06-01T10:00:00.123456789", morning + 1'234'567},
      {"2024-02-29", WallClock::FromDateTime(2024, 2, 29)},
      {"2026-02-30", std::nullopt},
      {"2023-02-29", std::nullopt},
      {"1900-02-29", std::nullopt},
      {"2026-13-01", std::nullopt},
      {"2026-00-10", std::nullopt},
      {"2026-04-31", std::nullopt},
      {"0000-01-01", std::nullopt},
      {"2026-06-01T24:00", std::nullopt},
      {"2026-06-01T10:60", std::nullopt},
      {"2026-06-01T10:00:60", std::nullopt},
      {"2026-6-1", std::nullopt},
      {"26-06-01", std::nullopt},
      {"2026-06-01T10", std::nullopt},
      {"2026-06-01T10:00:00.", std::nullopt},
      {"2026-06-01T10:00:00.1234567890", std::nullopt},
      {"2026-06-01T10:00:00Z", std::nullopt},
      {"2026-06-01T10:00:00+02:00", std::nullopt},
      {"2026-06-01 10:00:00", std::nullopt},
      {"2026-06-01t10:00:00", std::nullopt},
      {" 2026-06-01", std::nullopt},
      {"2026-06-01 ", std::nullopt},
      {"2026/06/01", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WallClock::ParseIso(c.text), c.ticks) << c.text;
  }
}

TEST(WallClock, SetSourceReplacesNow) {
  const std::int64_t fixed = WallClock::FromDateTime(2026, 6, 1, 10);
  WallClock::SetSource([fixed] { return fixed; });
  EXPECT_EQ(WallClock::Now(), fixed);
  // Without this reset, later tests in the process would still read the fixed time.
  WallClock::ResetSource();
  EXPECT_NE(WallClock::Now(), fixed);
}

TEST(WallClock, SystemSourceIsTheLocalDateTime) {
  // A zone three hours east of UTC, given as a POSIX rule so no zone database is needed.
  setenv("TZ", "XST-3", 1);
  // Makes the C library take up the new TZ before Now() is read. POSIX counts offsets west of UTC
  // as positive, so -3 means 12:00 UTC reads as 15:00 here.
  tzset();
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
  const auto utcNow = [] {
    return WallClock::UnixEpochTicks +
           std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
  };
  // The two UTC readings bracket the local one, so the check needs no tolerance for the time that
  // passes between calls.
  const std::int64_t before = utcNow();
  const std::int64_t local = WallClock::Now();
  const std::int64_t after = utcNow();
  const std::int64_t offset = 3 * 3600 * WallClock::TicksPerSecond;
  EXPECT_GE(local, before + offset);
  EXPECT_LE(local, after + offset);
}

}  // namespace

TEST(WallClockStart, FollowsTheAppsRealTimeFromTheStart) {
  const int64_t start = Engine::WallClock::FromDateTime(2026, 6, 1, 10);
  // The app time is reset first, so that StartAt begins from a known point and the half-second
  // frame moves Now() by exactly 5,000,000 ticks.
  Engine::Time::Reset();
  Engine::WallClock::StartAt(start);
  EXPECT_EQ(Engine::WallClock::Now(), start);
  Engine::Time::BeginFrame(0.5f);
  EXPECT_EQ(Engine::WallClock::Now(), start + Engine::WallClock::TicksPerSecond / 2);
  Engine::WallClock::ResetSource();
}
