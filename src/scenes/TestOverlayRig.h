#pragma once
// The level's two test overlays, drawn over the game in the GUI pass: "RESET" (reloads the
// level) at the lower left and the trigger mode ("MANUAL"/"AUTO") beside it; on a screen taller
// than wide (as it is when the level is built) at the upper left under the HUD, in buttons wide
// enough for their words there. Their placement is in fractions of the screen, their text
// scaled for a 1280 x 720 reference.
#include "engine/math/Vector2.h"

namespace Delvon::Digging {
class TestingOverlay;
class DiggingTestingOverlay;
}  // namespace Delvon::Digging

namespace Delvon::Scenes {

struct TestOverlayRigSettings {
  bool hide = false;
  int textSize = 18;
  Engine::Vector2 resetPosition{0.01f, 0.88f};
  Engine::Vector2 modePosition{0.10f, 0.88f};
  Engine::Vector2 buttonScale{0.08f, 0.06f};
  // The same on a screen taller than wide.
  Engine::Vector2 portraitResetPosition{0.02f, 0.16f};
  Engine::Vector2 portraitModePosition{0.25f, 0.16f};
  Engine::Vector2 portraitButtonScale{0.21f, 0.045f};
  Engine::Vector2 referenceResolution{1280, 720};
};

struct TestOverlayRig {
  Digging::TestingOverlay* reset = nullptr;
  Digging::DiggingTestingOverlay* mode = nullptr;
};

TestOverlayRig BuildTestOverlayRig(const TestOverlayRigSettings& settings = {});

}  // namespace Delvon::Scenes
