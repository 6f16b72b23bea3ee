/*
 * Labels a button with the current trigger mode, read afresh on each draw, and keeps the first
 * live overlay as the shared instance.
 */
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
  // A later overlay must not clear the first one's entry.
  if (instance == this) instance.Reset();
}

void DiggingTestingOverlay::OnGui() {
  if (hide) return;
  // Shows the mode only; pressing it does nothing.
  DrawButton(Label());
}

}  // namespace Delvon::Digging
