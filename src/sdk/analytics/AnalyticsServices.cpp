#include "sdk/analytics/AnalyticsServices.h"

#include "engine/core/Hooks.h"
#include "sdk/analytics/AppPlatform.h"
#include "sdk/analytics/EventRecorder.h"
#include "sdk/analytics/GameplayAnalytics.h"
#include "sdk/analytics/SocialSdk.h"

namespace Sdk::Analytics {

void AnalyticsServices::RegisterHooks() { Engine::Hooks::AddStaticReset(&AnalyticsServices::ResetStaticState); }

void AnalyticsServices::ResetStaticState() {
  EventRecorder::ResetStaticState();
  SocialSdk::ResetStaticState();
  GameplayAnalytics::ResetStaticState();
  AppPlatform::ResetStaticState();
}

}  // namespace Sdk::Analytics
