#pragma once
// The overlay that shows the detector's trigger mode: "MANUAL" while the shared
// FingerLiftTrigger is set, "AUTO" otherwise; its button does nothing. `instance` is the first
// overlay created that is still in its scene (empty once that one is removed, and cleared at app
// start).
#include <string_view>

#include "engine/core/Ref.h"

#include "game/digging/TestingOverlay.h"

namespace Delvon::Digging {

class DiggingTestingOverlay : public TestOverlayBase {
 public:
  static inline Engine::Ref<DiggingTestingOverlay> instance;
  static void ResetInstance() { instance.Reset(); }

  static std::string_view Label();

  void OnCreated() override;
  void OnRemoved() override;
  void OnGui() override;
};

}  // namespace Delvon::Digging
