/*
 * Forwards the initialisation and float-valued design events to the EventRecorder; one flag gates
 * the events and keeps a repeated Initialize() from being recorded twice, though the repeat is
 * still counted.
 */
#include "sdk/analytics/GameplayAnalytics.h"

#include "sdk/analytics/EventRecorder.h"

namespace Sdk::Analytics {

void GameplayAnalytics::Initialize() {
  ++initializeCalls;
  if (initialized) return;
  initialized = true;
  EventRecorder::Record(Service, "initialize");
}

void GameplayAnalytics::NewDesignEvent(std::string_view eventName, float value) {
  if (!initialized) {
    ++droppedEvents;
    return;
  }
  EventRecorder::Record(Service, eventName, {{"value", static_cast<double>(value)}});
}

void GameplayAnalytics::ResetStaticState() {
  initialized = false;
  initializeCalls = 0;
  droppedEvents = 0;
}


}  // namespace Sdk::Analytics
