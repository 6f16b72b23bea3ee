#pragma once
// A stand-in for a game-analytics SDK (the one the GameAnalytics initialiser starts):
// initialise, and design events with a float value. Accepted events go to the EventRecorder
// under the service "gameplay": the initialisation as "initialize", a design event under its own
// name with the parameter "value". A design event sent before initialisation is dropped
// (counted), as the real service would drop it. Main thread only; reset at every app start.
#include <string_view>

namespace Sdk::Analytics {

class GameplayAnalytics {
 public:
  static constexpr const char* Service = "gameplay";

  static void Initialize();
  static bool IsInitialized() { return initialized; }
  static void NewDesignEvent(std::string_view eventName, float value);

  static int InitializeCalls() { return initializeCalls; }
  static int DroppedEvents() { return droppedEvents; }

  static void ResetStaticState();

 private:
  static inline bool initialized = false;
  static inline int initializeCalls = 0;
  static inline int droppedEvents = 0;
};

}  // namespace Sdk::Analytics
