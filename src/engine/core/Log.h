#pragma once
// The engine log: one line per message on stderr, "info: TEXT" or "error: TEXT".
//
// Log::Info(text) writes `text` literally, braces and all. With arguments, the text is a
// Format pattern: Log::Info("Generation finished in: {0}", ms). Echo to stderr is on by default
// (SetEcho) and is off while a LogCapture made without echo is alive.
//
// LogCapture records every line written while it exists (nested captures all record); tests use
// it to check what was logged. Writing is safe from any thread; read a capture only while no
// other thread is logging.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Format.h"

namespace Engine {

enum class LogLevel { Info, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

struct Log {
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }

  template <class Arg, class... Args>
  static void Info(std::string_view pattern, const Arg& arg, const Args&... args) {
    Write(LogLevel::Info, Format(pattern, arg, args...));
  }
  template <class Arg, class... Args>
  static void Error(std::string_view pattern, const Arg& arg, const Args&... args) {
    Write(LogLevel::Error, Format(pattern, arg, args...));
  }

  // Writes one line at `level`, literally.
  static void Write(LogLevel level, std::string_view text);

  // Whether lines go to stderr (default true). Captures without echo silence it while alive.
  static void SetEcho(bool echo);
  static bool Echo();
};

class LogCapture {
 public:
  // echo = false keeps stderr quiet while this capture is alive.
  explicit LogCapture(bool echo = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Every line recorded so far, oldest first.
  const std::vector<LogLine>& Lines() const { return lines_; }
  // True when some recorded line is exactly `text` (any level).
  bool Contains(std::string_view text) const;
  // How many recorded lines are exactly `text`.
  int Count(std::string_view text) const;
  // The texts of the recorded lines at `level`, oldest first.
  std::vector<std::string> Texts(LogLevel level) const;
  void Clear();

 private:
  friend struct Log;
  bool echo_;
  std::vector<LogLine> lines_;
};

}  // namespace Engine
