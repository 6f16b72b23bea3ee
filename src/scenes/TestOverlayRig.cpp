/*
 * Puts both overlays as components on one new node and gives them the same look through one
 * helper, so that only their positions differ.
 */
#include "scenes/TestOverlayRig.h"

#include "engine/core/Node.h"
#include "game/digging/DiggingTestingOverlay.h"
#include "game/digging/TestingOverlay.h"

namespace Delvon::Scenes {
namespace {

void Place(Digging::TestOverlayBase& overlay, const TestOverlayRigSettings& settings, Engine::Vector2 position) {
  overlay.hide = settings.hide;
  overlay.textSize = settings.textSize;
  // The field belongs to the shared base, so the mode overlay's position goes in here too, despite
  // the name.
  overlay.resetButtonPosition = position;
  overlay.resetButtonScale = settings.buttonScale;
  overlay.referenceResolution = settings.referenceResolution;
}

}  // namespace

TestOverlayRig BuildTestOverlayRig(const TestOverlayRigSettings& settings) {
  Engine::Node* node = Engine::Node::Create("Test Overlays");
  TestOverlayRig rig;
  rig.reset = node->AddComponent<Digging::TestingOverlay>();
  Place(*rig.reset, settings, settings.resetPosition);
  rig.mode = node->AddComponent<Digging::DiggingTestingOverlay>();
  Place(*rig.mode, settings, settings.modePosition);
  return rig;
}

}  // namespace Delvon::Scenes
