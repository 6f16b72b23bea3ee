/*
 * Represents time as a count of 100-nanosecond ticks since 0001-01-01 and converts it to and from
 * calendar fields and ISO text. Now() asks the installed source, or the system's local time when
 * there is none. FromDateTime() and ToDateTime() go through a day count in the Gregorian calendar,
 * extended backwards, and ParseIso() and ToIso() build on them. Ticks carry no time zone, so
 * values compare sensibly only when they come from the same kind of clock.
 */
#include "engine/io/WallClock.h"

#include "engine/core/Time.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace Engine {

namespace {

// A function-local static is built on first use, so a source can be set even during static
// initialization elsewhere. An empty function stands for the system clock.
std::function<std::int64_t()>& Source() {
  static std::function<std::int64_t()> source;
  return source;
}

// C++ division truncates toward zero, but dates before an era's start need rounding down:
// FloorDiv(-1, 12) has quotient 0 and remainder -1 with differing signs, so it gives -1.
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days from 0001-01-01 to the given date (Hinnant's days-from-civil, shifted to year 1).
constexpr std::int64_t DaysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
  // Months outside 1 to 12 carry into the year: month 14 of 2023 becomes month 2 of 2024, and
  // month 0 becomes December of the year before.
  year += FloorDiv(month - 1, 12);
  month = month - 1 - FloorDiv(month - 1, 12) * 12 + 1;
  // The year is counted from March, which puts the leap day last; January and February therefore
  // belong to the previous year.
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = FloorDiv(year, 400);
  const std::int64_t yearOfEra = year - era * 400;
  // With March as month 0, (153 * m + 2) / 5 is the number of days before month m: 31 for April,
  // 61 for May.
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  constexpr std::int64_t unixToYearOne = 719'162;
  // 400 years always span 146,097 days. For 0001-01-01 the year becomes 0 and dayOfEra is 306, and
  // 306 - 719,468 + 719,162 gives 0.
  return era * 146'097 + dayOfEra - 719'468 + unixToYearOne;
}

static_assert(DaysFromCivil(1, 1, 1) == 0);
static_assert(DaysFromCivil(1970, 1, 1) * WallClock::TicksPerDay == WallClock::UnixEpochTicks);

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // `month` must be 1 to 12, as it indexes the table; ParseIso() tests that first.
  return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

std::int64_t SystemNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) {
    // Without a local time the result falls back to UTC.
    return WallClock::UnixEpochTicks + duration_cast<duration<std::int64_t, std::ratio<1, 10'000'000>>>(
                                           now.time_since_epoch()).count();
  }
  // to_time_t may round instead of truncating, which would make this difference negative; it is
  // then counted as 0 below.
  const auto sinceSecond = now - system_clock::from_time_t(seconds);
  const std::int64_t subsecond = duration_cast<duration<std::int64_t, std::ratio<1, 10'000'000>>>(sinceSecond).count();
  return WallClock::FromDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                                 local.tm_sec) +
         (subsecond > 0 ? subsecond : 0);
}

// Reads exactly `count` digits at `position`, advancing it.
bool Digits(std::string_view text, std::size_t& position, std::size_t count, int& out) {
  // On failure neither `position` nor `out` changes.
  if (position + count > text.size()) {
    return false;
  }
  int value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char c = text[position + i];
    if (c < '0' || c > '9') {
      return false;
    }
    value = value * 10 + (c - '0');
  }
  position += count;
  out = value;
  return true;
}

bool Expect(std::string_view text, std::size_t& position, char c) {
  if (position >= text.size() || text[position] != c) {
    return false;
  }
  ++position;
  return true;
}

}  // namespace

std::int64_t WallClock::Now() {
  const auto& source = Source();
  return source ? source() : SystemNow();
}

void WallClock::SetSource(std::function<std::int64_t()> source) { Source() = std::move(source); }

void WallClock::ResetSource() { Source() = nullptr; }

void WallClock::StartAt(std::int64_t startTicks) {
  // The clock is read anew at each call and counted from its own zero, not from the moment
  // StartAt() runs: a reading of 2.5 gives startTicks + 25,000,000.
  SetSource([startTicks] {
    return startTicks + static_cast<std::int64_t>(Time::UnscaledTimeAsDouble() *
                                                  static_cast<double>(TicksPerSecond));
  });
}

std::int64_t WallClock::FromDateTime(int year, int month, int day, int hour, int minute, int second) {
  // Nothing is range-checked here; excess carries over, so January 32 is February 1 and hour 24 is
  // midnight of the next day.
  return DaysFromCivil(year, month, day) * TicksPerDay +
         (std::int64_t{hour} * 3600 + std::int64_t{minute} * 60 + std::int64_t{second}) * TicksPerSecond;
}

WallClock::DateTime WallClock::ToDateTime(std::int64_t ticks) {
  // Rounding down keeps ticksOfDay non-negative: tick -1 is the last tick of day -1, not a
  // negative time on day 0.
  const std::int64_t days = FloorDiv(ticks, TicksPerDay);
  const std::int64_t ticksOfDay = ticks - days * TicksPerDay;

  // Hinnant's civil-from-days, on days since 1970-01-01.
  const std::int64_t z = days - 719'162 + 719'468;
  const std::int64_t era = FloorDiv(z, 146'097);
  const std::int64_t dayOfEra = z - era * 146'097;
  // Removes the leap days before dividing by 365. On the era's last day, 146,096, this is (146,096
  // - 100 + 4 - 1) / 365 = 399; without the last term it would reach 400.
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Inverts the March-based month formula: day 306 gives index 10, which is January, and the year
  // below then gains 1.
  const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  const std::int64_t month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;

  DateTime result;
  result.year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
  result.month = static_cast<int>(month);
  result.day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  const std::int64_t secondOfDay = ticksOfDay / TicksPerSecond;
  result.hour = static_cast<int>(secondOfDay / 3600);
  result.minute = static_cast<int>(secondOfDay / 60 % 60);
  result.second = static_cast<int>(secondOfDay % 60);
  result.subsecondTicks = ticksOfDay % TicksPerSecond;
  return result;
}

// Accepts a date alone, or one followed by 'T' and hours and minutes, then optional seconds, then
// an optional fraction. Each nested block runs only if text remains, so a trailing "Z" or offset
// is refused.
std::optional<std::int64_t> WallClock::ParseIso(std::string_view text) {
  std::size_t at = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!Digits(text, at, 4, year) || !Expect(text, at, '-') || !Digits(text, at, 2, month) || !Expect(text, at, '-') ||
      !Digits(text, at, 2, day)) {
    return std::nullopt;
  }
  std::int64_t fraction = 0;
  if (at < text.size()) {
    if (!Expect(text, at, 'T') || !Digits(text, at, 2, hour) || !Expect(text, at, ':') || !Digits(text, at, 2, minute)) {
      return std::nullopt;
    }
    if (at < text.size()) {
      if (!Expect(text, at, ':') || !Digits(text, at, 2, second)) {
        return std::nullopt;
      }
      if (at < text.size()) {
        if (!Expect(text, at, '.')) {
          return std::nullopt;
        }
        std::size_t digits = 0;
        std::int64_t scale = TicksPerSecond;
        for (; at < text.size(); ++at, ++digits) {
          const char c = text[at];
          if (c < '0' || c > '9' || digits == 9) {
            return std::nullopt;
          }
          // For ".25" the digits add 2 * 1,000,000 and 5 * 100,000 ticks. From the eighth digit on
          // the scale is 0, so digits finer than a tick are accepted but dropped.
          scale /= 10;
          fraction += (c - '0') * scale;
        }
        if (digits == 0) {
          return std::nullopt;
        }
      }
    }
  }
  // The order matters: the month is known to be valid before DaysInMonth() uses it as an index.
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 || minute > 59 ||
      second > 59) {
    return std::nullopt;
  }
  return FromDateTime(year, month, day, hour, minute, second) + fraction;
}

// The fraction of a second is dropped, so parsing the text again gives the start of that second.
std::string WallClock::ToIso(std::int64_t ticks) {
  const DateTime parts = ToDateTime(ticks);
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", parts.year, parts.month, parts.day, parts.hour,
                parts.minute, parts.second);
  return buffer;
}

}  // namespace Engine
