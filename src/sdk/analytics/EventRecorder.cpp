/*
 * Turns each event into one JSON line, appends it to a file and keeps the event in memory.
 * Record() prepares the timestamped event, its line and the path before it takes the mutex, then
 * holds the mutex for both the file write and the in-memory append, so the two keep the same
 * order. A failed write does not keep the event out of memory. Events() and EventsOf() work on a
 * copy taken under that mutex.
 */
#include "sdk/analytics/EventRecorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/WallClock.h"

namespace Sdk::Analytics {
namespace {

struct RecorderState {
  std::mutex mutex;
  std::vector<RecordedEvent> events;
  bool writeFailureLogged = false;
};

// Never destroyed: a worker may still record while the process exits.
RecorderState& State() {
  static auto* state = new RecorderState();
  return *state;
}

// Appends the whole line with one write; false with errno set on failure.
bool AppendLine(const std::filesystem::path& file, const std::string& line) {
  const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (descriptor < 0) return false;
  const char* data = line.data();
  size_t left = line.size();
  // write() may accept fewer bytes than asked, so the loop goes on from the first unwritten byte:
  // if 60 of 100 bytes are taken, the next call gets the last 40.
  while (left > 0) {
    const ssize_t written = ::write(descriptor, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      // close() can change errno, so the write's own error is kept for the caller's log line.
      const int error = errno;
      ::close(descriptor);
      errno = error;
      return false;
    }
    data += written;
    left -= static_cast<size_t>(written);
  }
  return ::close(descriptor) == 0;
}

}  // namespace

std::filesystem::path EventRecorder::File() { return Engine::DataFolder::Path() / FileName; }

std::string EventRecorder::ToJsonLine(const RecordedEvent& event) {
  nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
  // A parameter name given twice keeps its first position but takes the last value.
  for (const Parameter& parameter : event.parameters)
    std::visit([&](const auto& value) { parameters[parameter.name] = value; }, parameter.value);
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  line["service"] = event.service;
  line["name"] = event.name;
  line["parameters"] = std::move(parameters);
  line["time"] = event.time;
  // The replace handler puts U+FFFD in place of invalid UTF-8, where the default handler would
  // throw.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void EventRecorder::Record(std::string_view service, std::string_view name, std::vector<Parameter> parameters) {
  RecordedEvent event{std::string(service), std::string(name), std::move(parameters),
                      Engine::WallClock::ToIso(Engine::WallClock::Now())};
  const std::string line = ToJsonLine(event) + "\n";
  const std::filesystem::path file = File();
  RecorderState& state = State();
  const std::lock_guard lock(state.mutex);
  if (!AppendLine(file, line) && !state.writeFailureLogged) {
    state.writeFailureLogged = true;
    Engine::Log::Error("Could not write {0} ({1})", file.string(), std::string(std::strerror(errno)));
  }
  state.events.push_back(std::move(event));
}

std::vector<RecordedEvent> EventRecorder::Events() {
  RecorderState& state = State();
  const std::lock_guard lock(state.mutex);
  return state.events;
}

std::vector<RecordedEvent> EventRecorder::EventsOf(std::string_view service) {
  std::vector<RecordedEvent> found;
  // Events() returns a copy, so moving elements out of it leaves the recorder's own list intact.
  for (RecordedEvent& event : Events())
    if (event.service == service) found.push_back(std::move(event));
  return found;
}

void EventRecorder::ResetStaticState() {
  RecorderState& state = State();
  const std::lock_guard lock(state.mutex);
  state.events.clear();
  state.writeFailureLogged = false;
}

}  // namespace Sdk::Analytics
