/*
 * Puts the spot list on a node of its own and the detector, digging controller and energy drainer
 * on the character's node, then links them by pointer. The detector and the controller refer to
 * each other, so both are added before either is wired. The tuning values are copied from the
 * settings' assets during the build.
 */
#include "scenes/DiggingRig.h"

#include "engine/core/Node.h"
#include "game/digging/Digging.h"
#include "game/digging/DiggingSpotDetector.h"
#include "game/digging/DiggingSpots.h"
#include "game/digging/PlayerEnergyDrainer.h"

namespace Delvon::Scenes {

using Engine::Node;

DiggingRig BuildDiggingRig(const DiggingRigSettings& settings) {
  DiggingRig rig;
  // Dereferenced straight away, so the character rig must already be complete: its node, model,
  // movement and animator pointers are copied below.
  const CharacterRig& character = *settings.character;

  rig.spots = Node::Create("Digging Spots")->AddComponent<Digging::DiggingSpots>();
  rig.spots->maxAmountOfSpots = settings.spots.MaxSpots;
  rig.spots->diggingSpotProto.Depth = settings.spots.Depth;
  // Nothing shows where treasure is buried: the detector's rings find it.
  rig.spots->diggingSpotProto.spot = Digging::MakeDiggingSpotTemplate();
  rig.spots->excludedObjects = settings.excluded;
  rig.spots->minDistanceToPlayer = settings.spots.StartExclusion;
  rig.spots->centerOffset = settings.areaCorner;
  rig.spots->area = settings.areaSize;
  rig.spots->objectRadius = settings.spots.Spacing;

  // Detector, digging controller and energy drainer ride on the character.
  rig.detector = character.character->AddComponent<Digging::DiggingSpotDetector>();
  rig.digging = character.character->AddComponent<Digging::Digging>();
  rig.detector->digging = rig.digging;
  rig.detector->playerControls = character.movement;
  rig.detector->attachedTransform = character.character;
  // One tuned value feeds both distances, so automatic and manual digs start with the same radius
  // although the detector keeps them in separate fields.
  rig.detector->triggerDistance = rig.detector->manualDigDistance = settings.detector.TriggerDistance;
  rig.detector->maxDistance = settings.detector.MaxDistance;
  rig.digging->diggingSpotDetector = rig.detector;
  rig.digging->playerControls = character.movement;
  rig.digging->playerAnimator = character.animator;
  rig.digging->diggingSpots = rig.spots;
  rig.digging->playerModel = character.model;
  rig.digging->danceDelay = settings.detector.DanceDelay;
  // Added last because it needs the digging controller created above.
  rig.drainer = character.character->AddComponent<PlayerEnergyDrainer>();
  rig.drainer->constantDrain = settings.energy.ConstantDrain;
  rig.drainer->digging = rig.digging;
  rig.drainer->playerAnimator = character.animator;
  rig.drainer->playerMovement = character.movement;
  return rig;
}

}  // namespace Delvon::Scenes
