#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace Engine {
namespace {

// The sink is shared with SDK callbacks that may arrive on other threads, hence the lock; a
// function-local static so logging works from static initialisers too.
struct Sink {
  std::mutex mutex;
  bool echo = true;
  std::vector<LogCapture*> captures;
};

Sink& TheSink() {
  static Sink sink;
  return sink;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  Sink& sink = TheSink();
  std::lock_guard lock(sink.mutex);
  bool echo = sink.echo;
  for (LogCapture* capture : sink.captures) {
    capture->lines_.push_back({level, std::string(text)});
    echo = echo && capture->echo_;
  }
  if (echo) {
    // One write per line, so lines from two threads never interleave.
    std::string line = level == LogLevel::Error ? "error: " : "info: ";
    line += text;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
}

void Log::SetEcho(bool echo) {
  Sink& sink = TheSink();
  std::lock_guard lock(sink.mutex);
  sink.echo = echo;
}

bool Log::Echo() {
  Sink& sink = TheSink();
  std::lock_guard lock(sink.mutex);
  return sink.echo;
}

LogCapture::LogCapture(bool echo) : echo_(echo) {
  Sink& sink = TheSink();
  std::lock_guard lock(sink.mutex);
  sink.captures.push_back(this);
}

LogCapture::~LogCapture() {
  Sink& sink = TheSink();
  std::lock_guard lock(sink.mutex);
  std::erase(sink.captures, this);
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
  std::lock_guard lock(TheSink().mutex);
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                        [&](const LogLine& line) { return line.text == text; }));
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
  std::lock_guard lock(TheSink().mutex);
  std::vector<std::string> texts;
  for (const LogLine& line : lines_) {
    if (line.level == level) texts.push_back(line.text);
  }
  return texts;
}

void LogCapture::Clear() {
  std::lock_guard lock(TheSink().mutex);
  lines_.clear();
}

}  // namespace Engine
