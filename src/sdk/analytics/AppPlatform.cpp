/*
 * Simulates a platform SDK's dependency check and its event log. The check sets `ready` from a
 * background job, and LogEvent looks at that flag before it passes an event to EventRecorder;
 * until then it only counts. One reset covers the static state of both classes.
 */
#include "sdk/analytics/AppPlatform.h"

#include <utility>

#include "engine/core/Executor.h"
#include "sdk/analytics/EventRecorder.h"

namespace Sdk::Analytics {

std::string_view StatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  return "UnavailableOther";
}

void AppPlatform::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
  checksStarted.fetch_add(1);
  EventRecorder::Record(Service, "check_dependencies");
  // Read here and not in the job, so changing the reported status later does not affect a check
  // already asked for.
  const DependencyStatus status = reported.load();
  Engine::Executors::Background().Run([status, continuation = std::move(continuation)] {
    // Set before the continuation runs, so events logged from inside it are recorded. Another
    // status leaves `ready` unchanged.
    if (status == DependencyStatus::Available) ready.store(true, std::memory_order_release);
    if (continuation) continuation(status);
  });
}

PlatformApp* AppPlatform::DefaultInstance() {
  static auto* app = new PlatformApp("[DEFAULT]");
  return app;
}

void AppPlatform::ResetStaticState() {
  reported.store(DependencyStatus::Available);
  ready.store(false);
  checksStarted.store(0);
  PlatformAnalytics::droppedEvents.store(0);
}


void PlatformAnalytics::LogEvent(std::string_view name, const std::vector<Parameter>& parameters) {
  if (!AppPlatform::IsReady()) {
    droppedEvents.fetch_add(1);
    return;
  }
  std::vector<Sdk::Analytics::Parameter> recorded;
  recorded.reserve(parameters.size());
  // The visitor hands on the type held, std::int64_t or double, without first converting one to
  // the other.
  for (const Parameter& parameter : parameters)
    std::visit([&](auto value) { recorded.emplace_back(parameter.name, value); }, parameter.value);
  EventRecorder::Record(AppPlatform::Service, name, std::move(recorded));
}

}  // namespace Sdk::Analytics
