/*
 * Builds the player character and its camera as a tree of nodes and hands back the parts. The
 * character node carries the motor, movement, input and player components, with the model and the
 * camera's follow point below it; the camera stands beside it under the same parent, so it does
 * not turn with the character. Components are wired by hand as they are added, so each is created
 * before the ones that point to it. Movement and player share the one animator on the model.
 */
#include "scenes/CharacterRig.h"

#include "engine/core/Node.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/visual/Animator.h"
#include "engine/visual/Camera.h"
#include "player/Player.h"
#include "player/PlayerCamera.h"
#include "player/PlayerCameraFraming.h"
#include "player/PlayerInput.h"
#include "player/PlayerMovement.h"

namespace Delvon::Scenes {

using Engine::AnimatorParameterType;
using Engine::Node;

CharacterRig BuildCharacterRig(const CharacterRigSettings& settings, Node* parent) {
  CharacterRig rig;
  rig.character = Node::Create("Player", parent);
  rig.character->SetPositionAndRotation(settings.position, settings.rotation);

  rig.model = Node::Create("Model", rig.character);
  rig.animator = rig.model->AddComponent<Engine::Animator>();
  // Code that sets these must use the exact spelling and type: some names have spaces, ChopIndex
  // has none.
  rig.animator->AddParameter("Chopping", AnimatorParameterType::Bool);
  rig.animator->AddParameter("Chop Speed", AnimatorParameterType::Float);
  rig.animator->AddParameter("Forward Speed", AnimatorParameterType::Float);
  rig.animator->AddParameter("Is Controlled", AnimatorParameterType::Bool);
  rig.animator->AddParameter("Victory", AnimatorParameterType::Trigger);
  rig.animator->AddParameter("Dead", AnimatorParameterType::Trigger);
  rig.animator->AddParameter("Revive", AnimatorParameterType::Trigger);
  rig.animator->AddParameter("ChopIndex", AnimatorParameterType::Int);

  rig.cameraFollowPoint = Node::Create("CameraFollowPoint", rig.character);
  // Local to the character: with a capsule 2 high the point sits 1.5 above the character's origin
  // and moves with it.
  rig.cameraFollowPoint->SetLocalPosition({0.0f, settings.capsuleHeight * 0.75f, 0.0f});

  // The motor first: within a physics step it moves the character before anything else runs.
  rig.motor = rig.character->AddComponent<Engine::CharacterMotor>();
  rig.motor->ground = settings.ground;
  rig.motor->capsuleRadius = settings.capsuleRadius;
  rig.motor->capsuleHeight = settings.capsuleHeight;

  rig.movement = rig.character->AddComponent<Corvane::Players::PlayerMovement>();
  rig.movement->Motor = rig.motor;
  rig.movement->MeshRoot = rig.model;
  rig.movement->animator = rig.animator;

  rig.input = rig.character->AddComponent<Corvane::Players::PlayerInput>();
  rig.input->Character = rig.movement;
  rig.input->CameraFollowPoint = rig.cameraFollowPoint;
  rig.input->deadzone = settings.deadzone;

  rig.player = rig.character->AddComponent<Corvane::Players::Player>();
  rig.player->animator = rig.animator;
  rig.player->playerMovement = rig.movement;

  rig.camera = Node::Create("Main Camera", parent);
  // Offset and look-at point are both measured from the character's position and are not turned by
  // its rotation, so their difference is the view direction: offset (0, 10, -6) and look-at (0, 1,
  // 0) give (0, -9, 6).
  rig.camera->SetPositionAndRotation(settings.position + settings.cameraOffset,
                                     Engine::Quaternion::LookRotation(settings.cameraLookAt - settings.cameraOffset));
  auto* camera = rig.camera->AddComponent<Engine::Camera>();
  rig.playerCamera = rig.camera->AddComponent<PlayerCamera>();
  rig.playerCamera->target = rig.character;
  rig.playerCamera->attachedTransform = rig.camera;
  rig.playerCamera->offset = settings.cameraOffset;
  // After the follow, so it frames from where the camera stands this frame.
  rig.framing = rig.camera->AddComponent<PlayerCameraFraming>();
  rig.framing->camera = camera;
  rig.framing->target = rig.character;
  // Taken once, while building: a later change to the camera's own field of view is not carried
  // over by this line.
  rig.framing->fieldOfView = camera->fieldOfView;
  rig.framing->keepInView = settings.cameraKeepInView;
  rig.framing->fill = settings.cameraFill;
  rig.framing->keepAcross = settings.cameraKeepAcross;
  rig.framing->maxPullBack = settings.cameraMaxPullBack;
  return rig;
}

}  // namespace Delvon::Scenes
