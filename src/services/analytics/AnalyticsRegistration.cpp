/*
 * Gives start-up code a single call that registers the hooks of the five classes involved in time
 * holds, consent and analytics; it starts no service itself.
 */
#include "services/analytics/AnalyticsRegistration.h"

#include "sdk/analytics/AnalyticsServices.h"
#include "services/GameTimeHold.h"
#include "services/analytics/AnalyticsInitializers.h"
#include "services/analytics/LevelAnalytics.h"
#include "services/privacy/PrivacyPolicy.h"

namespace Delvon::Services {

void RegisterPrivacyAndAnalytics() {
  GameTimeHold::RegisterHooks();
  PrivacyPolicy::RegisterHooks();
  AnalyticsInitializers::RegisterHooks();
  LevelAnalytics::RegisterHooks();
  Sdk::Analytics::AnalyticsServices::RegisterHooks();
}

}  // namespace Delvon::Services
