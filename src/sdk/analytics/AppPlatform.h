#pragma once
// A stand-in for an app platform SDK (the one the Firebase set-up starts) and its event
// logging.
//
// AppPlatform::CheckAndFixDependenciesAsync runs the check on the background executor and calls
// the continuation there, with the status the stand-in is set to report (Available unless a test
// says otherwise): like the real SDK, the continuation does not run on the game's main thread
// when a thread executor is installed, so it must hand game state over (MainThread::Post) or
// touch only atomics. A check that reports Available makes the platform ready; DefaultInstance()
// is the one default app of the process, callable from any thread.
//
// PlatformAnalytics::LogEvent records an event with named 64-bit integer and double parameters
// under the service "platform" once the platform is ready; earlier events are dropped
// (counted), so nothing is recorded before the player agreed to the checks being started. The
// check itself is recorded as "check_dependencies" when it is asked for.
//
// Settings and counts are atomics; the state is reset at every app start.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Sdk::Analytics {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdateRequired,
  UnavailableOther,
};

// "Available", "UnavailableMissing", ...
std::string_view StatusName(DependencyStatus status);

// The platform's app instance.
class PlatformApp {
 public:
  explicit PlatformApp(std::string name) : name(std::move(name)) {}
  const std::string& Name() const { return name; }

 private:
  std::string name;
};

class AppPlatform {
 public:
  static constexpr const char* Service = "platform";

  static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation);
  // The default app ("[DEFAULT]"); never destroyed.
  static PlatformApp* DefaultInstance();
  static bool IsReady() { return ready.load(std::memory_order_acquire); }

  // Tests: what the checks started from now on report.
  static void SetDependencyStatus(DependencyStatus status) { reported.store(status); }
  static int ChecksStarted() { return checksStarted.load(); }

  static void ResetStaticState();

 private:
  static inline std::atomic<DependencyStatus> reported{DependencyStatus::Available};
  static inline std::atomic<bool> ready{false};
  static inline std::atomic<int> checksStarted{0};
};

class PlatformAnalytics {
 public:
  struct Parameter {
    std::string name;
    std::variant<std::int64_t, double> value;
  };

  static void LogEvent(std::string_view name, const std::vector<Parameter>& parameters);
  static int DroppedEvents() { return droppedEvents.load(); }

 private:
  friend class AppPlatform;
  static inline std::atomic<int> droppedEvents{0};
};

}  // namespace Sdk::Analytics
