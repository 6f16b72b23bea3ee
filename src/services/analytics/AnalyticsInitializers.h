#pragma once
// The three initialisers of the analytics services. Each is a scene component whose frame task,
// started when the component starts, waits frame by frame until the privacy policy is accepted
// (PrivacyPolicy) and then starts its service once per app run; its flag lasts for the run (reset
// at every app start). Without consent no service is ever started and the tasks keep checking.
#include "engine/core/Component.h"
#include "engine/core/FrameTask.h"

namespace Sdk::Analytics {
class PlatformApp;
enum class DependencyStatus;
}  // namespace Sdk::Analytics

namespace Delvon::Services {

// The social SDK: initialised once; the activate-app event is sent once it is.
class FacebookInitializer : public Engine::Component {
 public:
  static bool Initialized() { return initialized; }
  // The SDK's init completion: sends the activate-app event and sets the flag when the SDK now
  // reports itself initialised, otherwise logs "Failed to Initialize the Facebook SDK". Static:
  // it only touches the flag, so it is safe after the component is gone.
  static void InitCallback();

  void OnStart() override;

  static void ResetStaticState() { initialized = false; }

 private:
  Engine::FrameTask InitializeWhenAccepted();
  static inline bool initialized = false;
};

// The game-analytics SDK: initialised once.
class GameAnalyticsInitializer : public Engine::Component {
 public:
  static bool GameAnalyticsInitialized() { return gameAnalyticsInitialized; }

  void OnStart() override;

  static void ResetStaticState() { gameAnalyticsInitialized = false; }

 private:
  Engine::FrameTask InitializeWhenAccepted();
  static inline bool gameAnalyticsInitialized = false;
};

// The app platform: its dependency check is started once consent is given. The check's
// continuation runs on the SDK's worker, not on the main thread, so it touches nothing of the
// game: it hands the status over to the main thread (MainThread::Post), where the error line is
// written or `app` and `fireBaseInitialized` are set. `app` is set only while the component still
// exists (it is found again through a Ref); the flag is set either way.
class FireBaseSetUp : public Engine::Component {
 public:
  static constexpr const char* DependencyErrorLine = "Could not resolve all Firebase dependencies: {0}";

  // The default app, kept once the platform is ready (null before). Main thread only.
  Sdk::Analytics::PlatformApp* app = nullptr;

  static bool FireBaseInitialized() { return fireBaseInitialized; }

  void OnStart() override;

  // Also makes a check of an earlier app run, still under way, hand over nothing.
  static void ResetStaticState() {
    fireBaseInitialized = false;
    ++run;
  }

 private:
  Engine::FrameTask CheckWhenAccepted();
  static void DependenciesChecked(FireBaseSetUp* setUp, Sdk::Analytics::DependencyStatus status);
  static inline bool fireBaseInitialized = false;
  static inline unsigned run = 0;  // main thread only
};

struct AnalyticsInitializers {
  // Registers the three flags' resets with the app's start-up hooks.
  static void RegisterHooks();
  static void ResetStaticState();
};

}  // namespace Delvon::Services
