#pragma once
// The overlay that shows the detector's trigger mode: "MANUAL" while the shared
// FingerLiftTrigger is set, "AUTO" otherwise; its button does nothing. `instance` is the first
// overlay created that is still in its scene (cleared when that one is removed and at app start).
#include <string_view>

#include "game/digging/TestingOverlay.h"

namespace Delvon::Digging {

class DiggingTestingOverlay : public TestOverlayBase {
 public:
  static inline DiggingTestingOverlay* instance = nullptr;
  static void ResetInstance() { instance = nullptr; }

  static std::string_view Label();

  void OnCreated() override;
  void OnRemoved() override;
};

}  // namespace Delvon::Digging
