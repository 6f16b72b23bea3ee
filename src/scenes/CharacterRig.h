#pragma once
// The player character as every scene builds it: a "Player" node with the character motor, the
// movement controller, the joystick reader and the player handle, an animator on its "Model"
// child, a "CameraFollowPoint" child, and a "Main Camera" node (a camera looking at the
// character) that follows it at a fixed offset.
// Call it while a scene (or a template copy) is being built, so the components are created once
// every setting below has been assigned.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Animator;
class CharacterMotor;
class GroundCollider;
class Node;
}  // namespace Engine

namespace Corvane::Players {
class Player;
class PlayerInput;
class PlayerMovement;
}  // namespace Corvane::Players

class PlayerCamera;

namespace Delvon::Scenes {

struct CharacterRigSettings {
  Engine::Vector3 position;  // the character's feet
  Engine::Quaternion rotation = Engine::Quaternion::Identity();
  Engine::GroundCollider* ground = nullptr;  // the island the motor walks on
  float capsuleRadius = 0.5f;
  float capsuleHeight = 2.0f;
  float deadzone = 0.01f;
  // World offset of the camera from the character; the camera looks along -offset.
  Engine::Vector3 cameraOffset{0.0f, 12.0f, -9.0f};
};

struct CharacterRig {
  Engine::Node* character = nullptr;
  Engine::Node* model = nullptr;
  Engine::Node* cameraFollowPoint = nullptr;
  Engine::Node* camera = nullptr;
  Engine::CharacterMotor* motor = nullptr;
  Corvane::Players::PlayerMovement* movement = nullptr;
  Corvane::Players::PlayerInput* input = nullptr;
  Corvane::Players::Player* player = nullptr;
  Engine::Animator* animator = nullptr;
  PlayerCamera* playerCamera = nullptr;
};

// Builds the rig under `parent` (or as scene roots). The animator declares the character's
// parameters: "Chopping" (bool), "Chop Speed" (float), "Forward Speed" (float), "Is Controlled"
// (bool), "Victory", "Dead" and "Revive" (triggers), "ChopIndex" (int).
CharacterRig BuildCharacterRig(const CharacterRigSettings& settings,
                               Engine::Node* parent = nullptr);

}  // namespace Delvon::Scenes
