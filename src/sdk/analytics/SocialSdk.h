#pragma once
// A stand-in for a social network's app SDK (the one the Facebook initialiser starts): an
// is-initialised query, an initialise that completes later with a callback, and the
// activate-app event. Nothing leaves the machine: accepted events go to the EventRecorder
// under the service "social".
//
// Init() does its work on the background executor and hands the completion back to the main
// thread, where the SDK becomes initialised (unless set to fail) and the callback runs, so the
// callback sees IsInitialized() already answered. An activate-app event sent before the SDK is
// initialised is dropped (counted), as the real service would refuse it. Main thread only; the
// state is reset at every app start, and a completion of an earlier run is ignored.
#include <functional>

namespace Sdk::Analytics {

class SocialSdk {
 public:
  static constexpr const char* Service = "social";

  static bool IsInitialized() { return initialized; }
  static void Init(std::function<void()> onInitComplete);
  static void ActivateApp();

  // Tests: the initialisations completed from now on leave the SDK uninitialised.
  static void SetFailsToInitialize(bool fails) { failsToInitialize = fails; }
  static int InitCalls() { return initCalls; }
  static int DroppedEvents() { return droppedEvents; }

  static void ResetStaticState();

 private:
  static inline bool initialized = false;
  static inline bool failsToInitialize = false;
  static inline int initCalls = 0;
  static inline int droppedEvents = 0;
  static inline unsigned generation = 0;
};

}  // namespace Sdk::Analytics
