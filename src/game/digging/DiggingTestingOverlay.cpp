#include "game/digging/DiggingTestingOverlay.h"

#include "game/digging/DiggingSpotDetector.h"

namespace Delvon::Digging {

std::string_view DiggingTestingOverlay::Label() {
  return DiggingSpotDetector::FingerLiftTrigger ? "MANUAL" : "AUTO";
}

void DiggingTestingOverlay::OnCreated() {
  if (!instance) instance = this;
}

void DiggingTestingOverlay::OnRemoved() {
  if (instance == this) instance = nullptr;
}

}  // namespace Delvon::Digging
