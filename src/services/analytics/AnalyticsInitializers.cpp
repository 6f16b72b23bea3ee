/*
 * Starts three analytics services behind the same consent gate. Each component's OnStart()
 * launches a frame task that leaves at once if its static flag is set, and otherwise yields a
 * frame at a time until the policy is accepted. The game-analytics flag is set directly after the
 * call, while the other two are set in main-thread completions that may arrive after the component
 * is gone. ResetStaticState() clears all three flags for the next app run.
 */
#include "services/analytics/AnalyticsInitializers.h"

#include <string>

#include "engine/core/Hooks.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Ref.h"
#include "sdk/analytics/AppPlatform.h"
#include "sdk/analytics/GameplayAnalytics.h"
#include "sdk/analytics/SocialSdk.h"
#include "services/privacy/PrivacyPolicy.h"

namespace Delvon::Services {

using Sdk::Analytics::AppPlatform;
using Sdk::Analytics::DependencyStatus;

// ---- social SDK ----

void FacebookInitializer::OnStart() { StartTask(InitializeWhenAccepted()); }

Engine::FrameTask FacebookInitializer::InitializeWhenAccepted() {
  if (initialized) co_return;
  while (!PrivacyPolicy::PrivacyPolicyAccepted()) co_await Engine::NextFrame{};
  // The SDK can already be up without this class's flag being set; then only the activation event
  // is sent and no second Init() is made.
  if (Sdk::Analytics::SocialSdk::IsInitialized()) {
    Sdk::Analytics::SocialSdk::ActivateApp();
    co_return;
  }
  // The task ends here without setting the flag; InitCallback() sets it once the SDK reports
  // success.
  Sdk::Analytics::SocialSdk::Init(&FacebookInitializer::InitCallback);
}

void FacebookInitializer::InitCallback() {
  if (Sdk::Analytics::SocialSdk::IsInitialized()) {
    Sdk::Analytics::SocialSdk::ActivateApp();
    initialized = true;
  } else {
    Engine::Log::Info("Failed to Initialize the Facebook SDK");
  }
}

// ---- game-analytics SDK ----

void GameAnalyticsInitializer::OnStart() { StartTask(InitializeWhenAccepted()); }

Engine::FrameTask GameAnalyticsInitializer::InitializeWhenAccepted() {
  if (gameAnalyticsInitialized) co_return;
  while (!PrivacyPolicy::PrivacyPolicyAccepted()) co_await Engine::NextFrame{};
  // A repeated call is harmless to the recorded events, as Initialize() records only the first one
  // in a run.
  Sdk::Analytics::GameplayAnalytics::Initialize();
  gameAnalyticsInitialized = true;
}

// ---- app platform ----

void FireBaseSetUp::OnStart() { StartTask(CheckWhenAccepted()); }

Engine::FrameTask FireBaseSetUp::CheckWhenAccepted() {
  if (fireBaseInitialized) co_return;
  while (!PrivacyPolicy::PrivacyPolicyAccepted()) co_await Engine::NextFrame{};
  // The continuation may run on another thread: it carries only values (a Ref is an id).
  AppPlatform::CheckAndFixDependenciesAsync(
      [setUp = Engine::Ref<FireBaseSetUp>(this), startedIn = run](DependencyStatus status) {
        // `run` is main-thread state, so the comparison waits until the posted function runs
        // there; the worker only passes on the captured number.
        Engine::MainThread::Post([setUp, startedIn, status] {
          if (startedIn == run) DependenciesChecked(setUp.TryGet(), status);
        });
      });
}

void FireBaseSetUp::DependenciesChecked(FireBaseSetUp* setUp, DependencyStatus status) {
  if (status != DependencyStatus::Available) {
    Engine::Log::Error(DependencyErrorLine, std::string(Sdk::Analytics::StatusName(status)));
    // The flag stays false after a failed check, so a component started later in the same run
    // checks again.
    return;
  }
  // The Ref yields null once the component is gone, so only the static flag is set then.
  if (setUp) setUp->app = AppPlatform::DefaultInstance();
  fireBaseInitialized = true;
}

// ---- start-up ----

void AnalyticsInitializers::RegisterHooks() { Engine::Hooks::AddStaticReset(&AnalyticsInitializers::ResetStaticState); }

void AnalyticsInitializers::ResetStaticState() {
  FacebookInitializer::ResetStaticState();
  GameAnalyticsInitializer::ResetStaticState();
  FireBaseSetUp::ResetStaticState();
}

}  // namespace Delvon::Services
