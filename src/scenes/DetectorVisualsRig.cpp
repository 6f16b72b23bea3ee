/*
 * Puts rings, a range circle and vibrations under the character's node, in two steps. The first
 * creates the components and copies colours, sizes and haptic presets into them. The second hands
 * the visuals and the vibrations the same detector and digging controller, which come from a rig
 * built later. The ring renderers are listed twice, in the rig for the caller and in the visuals
 * for lighting.
 */
#include "scenes/DetectorVisualsRig.h"

#include "engine/core/Node.h"
#include "engine/visual/LineRenderer.h"
#include "engine/visual/SpriteRenderer.h"
#include "game/digging/DiggingSpotDetectorVisuals.h"
#include "game/digging/DiggingVibrations.h"

namespace Delvon::Scenes {

using Engine::Node;

namespace {
// Just above the ground, rings over the circle, so they blend in a steady order.
constexpr float CircleHeight = 0.04f;
constexpr float RingHeight = 0.06f;
}  // namespace

// The character rig is dereferenced on the next lines without a check, so it must be built
// already.
DetectorVisualsRig BuildDetectorVisualsRig(const DetectorVisualsRigSettings& settings) {
  DetectorVisualsRig rig;
  rig.root = Node::Create("Detector Visuals", settings.character->character);
  rig.visuals = rig.root->AddComponent<Digging::DiggingSpotDetectorVisuals>();
  rig.visuals->playerTransform = settings.character->character;
  rig.visuals->visualsRootTransform = rig.root;
  rig.visuals->defaultColor = settings.defaultColor;
  rig.visuals->activeColor = settings.activeColor;
  rig.visuals->diggingSpotFound = settings.foundColor;
  // Both lists are emptied and then filled in the same loop, so index i of one matches index i of
  // the other.
  rig.visuals->trackerVisual.clear();
  rig.visuals->tierDistances.clear();
  for (float diameter : settings.ringDiameters) {
    Node* node = Node::Create("Ring", rig.root);
    node->SetLocalPosition({0, RingHeight, 0});
    auto* ring = node->AddComponent<Engine::SpriteRenderer>();
    ring->sprite = "ring";
    ring->size = {diameter, diameter};
    ring->color = Engine::Color::Clear();  // unlit until the detector finds something
    ring->outlineColor = settings.ringOutlineColor;
    ring->outlineWidth = settings.ringOutlineWidth;
    rig.rings.push_back(ring);
    rig.visuals->trackerVisual.push_back(ring);
    // A ring's distance is its radius: 1.5 across gives 0.75, and 3.1 gives 1.55. The order of
    // ringDiameters becomes the order of the tiers.
    rig.visuals->tierDistances.push_back(diameter * 0.5f);
  }

  Node* circle = Node::Create("Range Circle", rig.root);
  circle->SetLocalPosition({0, CircleHeight, 0});
  rig.rangeCircle = circle->AddComponent<Engine::LineRenderer>();
  rig.rangeCircle->width = settings.rangeWidth;
  rig.rangeCircle->color = settings.rangeColor;
  rig.rangeCircle->useWorldSpace = false;  // follows the character
  rig.visuals->attachedLineRenderer = rig.rangeCircle;

  rig.vibrations = rig.root->AddComponent<Digging::DiggingVibrations>();
  rig.vibrations->visuals = rig.visuals;
  rig.vibrations->closer = settings.closer;
  rig.vibrations->farther = settings.farther;
  rig.vibrations->diggingFinished = settings.diggingFinished;
  rig.vibrations->hapticType = Engine::HapticPreset::Selection;
  return rig;
}

// Only pointers are copied, so both rigs must already be built.
void ConnectDetectorVisualsRig(const DetectorVisualsRig& rig, const DiggingRig& digging) {
  rig.visuals->detector = digging.detector;
  rig.visuals->digging = digging.digging;
  rig.vibrations->detector = digging.detector;
  rig.vibrations->digging = digging.digging;
}

}  // namespace Delvon::Scenes
