/*
 * Polls the consent flag at start and on each update; disabling itself after activating the target
 * ends the polling.
 */
#include "services/privacy/AfterConsent.h"

#include "engine/core/Node.h"
#include "services/privacy/PrivacyPolicy.h"

namespace Delvon::Services {

void AfterConsent::OnStart() { Check(); }

void AfterConsent::OnUpdate() { Check(); }

void AfterConsent::Check() {
  if (!PrivacyPolicy::PrivacyPolicyAccepted()) return;
  if (target) target->SetActive(true);
  SetEnabled(false);
}

}  // namespace Delvon::Services
