/*
 * Completes initialisation in two hops, background executor then main thread, and records the
 * activation event only once the SDK is initialised.
 */
#include "sdk/analytics/SocialSdk.h"

#include <utility>

#include "engine/core/Executor.h"
#include "engine/core/MainThread.h"
#include "sdk/analytics/EventRecorder.h"

namespace Sdk::Analytics {

void SocialSdk::Init(std::function<void()> onInitComplete) {
  ++initCalls;
  // Captured by value so the completion can tell whether ResetStaticState() has since raised the
  // generation; a stale completion skips its callback too.
  const unsigned run = generation;
  Engine::Executors::Background().Run([run, onInitComplete = std::move(onInitComplete)]() mutable {
    Engine::MainThread::Post([run, onInitComplete = std::move(onInitComplete)] {
      if (run != generation) return;  // asked for in an earlier app run
      if (!failsToInitialize && !initialized) {
        initialized = true;
        EventRecorder::Record(Service, "initialize");
      }
      // Runs after a failed initialisation as well, so the callback has to ask IsInitialized().
      if (onInitComplete) onInitComplete();
    });
  });
}

void SocialSdk::ActivateApp() {
  if (!initialized) {
    ++droppedEvents;
    return;
  }
  EventRecorder::Record(Service, "activate_app");
}

void SocialSdk::ResetStaticState() {
  initialized = false;
  failsToInitialize = false;
  initCalls = 0;
  droppedEvents = 0;
  ++generation;
}


}  // namespace Sdk::Analytics
