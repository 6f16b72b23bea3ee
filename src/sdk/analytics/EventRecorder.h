#pragma once
// What the analytics stand-ins send: nothing leaves the machine. Every event an initialised
// service accepts is appended as one JSON line to "analytics.jsonl" in the data folder and kept
// in memory for tests and diagnostics:
//
//   {"service":"platform","name":"level_finished","parameters":{"level":3,"time_remaining":12.5},
//    "time":"2026-06-01T10:00:00"}
//
// "time" is the local wall-clock time of the event (WallClock::Now()). The line is written with
// one append (O_APPEND, never following a link at the file's path); a failed write logs one
// error line per app run and the event stays in memory. Safe from any thread. No identifier or
// key of a service is ever part of an event.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Sdk::Analytics {

// A named event parameter: a 64-bit integer, a double, or (for the services' own events, such
// as a dependency check's status) a text.
struct Parameter {
  std::string name;
  std::variant<std::int64_t, double, std::string> value;

  Parameter(std::string_view name, std::int64_t value) : name(name), value(value) {}
  Parameter(std::string_view name, int value) : name(name), value(std::int64_t{value}) {}
  Parameter(std::string_view name, double value) : name(name), value(value) {}
  Parameter(std::string_view name, std::string_view value) : name(name), value(std::string(value)) {}
  Parameter(std::string_view name, const char* value) : name(name), value(std::string(value)) {}
};

struct RecordedEvent {
  std::string service;
  std::string name;
  std::vector<Parameter> parameters;
  std::string time;  // "YYYY-MM-DDTHH:MM:SS", local
};

struct EventRecorder {
  static constexpr const char* FileName = "analytics.jsonl";

  static void Record(std::string_view service, std::string_view name, std::vector<Parameter> parameters = {});

  // The events recorded in this app run, oldest first (a copy, safe to read while others record).
  static std::vector<RecordedEvent> Events();
  static std::vector<RecordedEvent> EventsOf(std::string_view service);
  // The file events are appended to (in the current data folder).
  static std::filesystem::path File();
  // One event as its JSON line (without the line break).
  static std::string ToJsonLine(const RecordedEvent& event);

  // Forgets the events in memory (the file stays); run at every app start.
  static void ResetStaticState();
};

}  // namespace Sdk::Analytics
