/*
 * Creates both overlays on one node and picks their placement once, from the screen's shape at
 * build time, so a later rotation does not move them.
 */
#include "scenes/TestOverlayRig.h"

#include "engine/core/Node.h"
#include "engine/platform/Screen.h"
#include "game/digging/DiggingTestingOverlay.h"
#include "game/digging/TestingOverlay.h"

namespace Delvon::Scenes {
namespace {

void Place(Digging::TestOverlayBase& overlay, const TestOverlayRigSettings& settings, Engine::Vector2 position,
           Engine::Vector2 scale) {
  overlay.hide = settings.hide;
  overlay.textSize = settings.textSize;
  overlay.resetButtonPosition = position;
  overlay.resetButtonScale = scale;
  overlay.referenceResolution = settings.referenceResolution;
}

}  // namespace

TestOverlayRig BuildTestOverlayRig(const TestOverlayRigSettings& settings) {
  Engine::Node* node = Engine::Node::Create("Test Overlays");
  TestOverlayRig rig;
  // A square screen counts as landscape.
  const bool portrait = Engine::Screen::Height() > Engine::Screen::Width();
  // On a 720 wide portrait screen the landscape width of 0.08 would give about 58 pixels; 0.21
  // gives about 151.
  const Engine::Vector2 scale = portrait ? settings.portraitButtonScale : settings.buttonScale;
  rig.reset = node->AddComponent<Digging::TestingOverlay>();
  Place(*rig.reset, settings, portrait ? settings.portraitResetPosition : settings.resetPosition, scale);
  rig.mode = node->AddComponent<Digging::DiggingTestingOverlay>();
  // Both share one scale, so the positions must differ by more than its width: 0.09 against 0.08,
  // or 0.23 against 0.21.
  Place(*rig.mode, settings, portrait ? settings.portraitModePosition : settings.modePosition, scale);
  return rig;
}

}  // namespace Delvon::Scenes
