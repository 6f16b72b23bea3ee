#pragma once

// The wall clock: the local date and time as ticks of 100 ns since 0001-01-01T00:00:00 of the
// proleptic Gregorian calendar. Ticks are a local date-time, not an instant: they carry the
// zone offset in force when they were read, so they compare and subtract like calendar values.
// The Unix epoch (1970-01-01T00:00:00) is 621355968000000000 ticks.
//
// Now() reads the system clock in the local zone unless a host or test replaced the source.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct WallClock {
  static constexpr std::int64_t TicksPerSecond = 10'000'000;
  static constexpr std::int64_t TicksPerDay = TicksPerSecond * 86'400;
  static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;
  // 9999-12-31T23:59:59.9999999, the last tick a date-time can have (the first is 0).
  static constexpr std::int64_t LastTicks = 3'155'378'975'999'999'999;

  // A tick count broken into its calendar parts.
  struct DateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    std::int64_t subsecondTicks = 0;  // 0 .. TicksPerSecond - 1
  };

  // The current local date-time in ticks.
  static std::int64_t Now();
  // Replaces the source of Now(); an empty function restores the system clock.
  static void SetSource(std::function<std::int64_t()> source);
  static void ResetSource();
  // A clock that reads `startTicks` when the app starts and then advances with its real time
  // (the host's frames): runs with a fixed start repeat exactly.
  static void StartAt(std::int64_t startTicks);

  // Ticks of a calendar date-time. Parts outside their range carry over (month 13 is January
  // of the next year, day 0 the last day of the month before); ParseIso is the validating way.
  static std::int64_t FromDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  static DateTime ToDateTime(std::int64_t ticks);

  // Accepts exactly "YYYY-MM-DD", "YYYY-MM-DDTHH:MM", "YYYY-MM-DDTHH:MM:SS" and
  // "YYYY-MM-DDTHH:MM:SS.fff" (1 to 9 fraction digits; beyond 100 ns they are cut off), with
  // year 0001-9999 and every part in its calendar range. Anything else gives nullopt.
  static std::optional<std::int64_t> ParseIso(std::string_view text);
  // "YYYY-MM-DDTHH:MM:SS"; the fraction of the second is dropped.
  static std::string ToIso(std::int64_t ticks);
};

}  // namespace Engine
