#pragma once
// The player character as every scene builds it: a "Player" node with the character motor, the
// movement controller, the joystick reader and the player handle, an animator on its "Model"
// child, a "CameraFollowPoint" child, and a "Main Camera" node that follows it at a fixed offset,
// looking at a point a little in front of the character (toward the camera), so the character
// stands above the screen's middle, clear of the joystick resting below it, with the ground it
// walks toward the camera on in view. Its field of view widens on narrow screens (a phone held
// upright) just enough to keep the ground around the character in view (PlayerCameraFraming).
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
class PlayerCameraFraming;

namespace Delvon::Scenes {

struct CharacterRigSettings {
  Engine::Vector3 position;  // the character's feet
  Engine::Quaternion rotation = Engine::Quaternion::Identity();
  Engine::GroundCollider* ground = nullptr;  // the island the motor walks on
  float capsuleRadius = 0.5f;
  float capsuleHeight = 2.0f;
  float deadzone = 0.01f;
  // World offset of the camera from the character.
  Engine::Vector3 cameraOffset{0.0f, 16.0f, -8.0f};
  // Where the camera looks, from the character's feet.
  Engine::Vector3 cameraLookAt{0.0f, 0.0f, -4.0f};
  // The ground around the character kept in view on any screen (world units; the level keeps the
  // detector's range circle in view), and the share of the half screen it may fill.
  float cameraKeepInView = 5.5f;
  float cameraFill = 0.9f;
  // The ground either side of the character a narrow screen still shows, by moving the camera
  // back (by at most the second figure) before it widens the view.
  float cameraKeepAcross = 7.5f;
  float cameraMaxPullBack = 20.0f;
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
  PlayerCameraFraming* framing = nullptr;
};

// Builds the rig under `parent` (or as scene roots). The animator declares the character's
// parameters: "Chopping" (bool), "Chop Speed" (float), "Forward Speed" (float), "Is Controlled"
// (bool), "Victory", "Dead" and "Revive" (triggers), "ChopIndex" (int).
CharacterRig BuildCharacterRig(const CharacterRigSettings& settings,
                               Engine::Node* parent = nullptr);

}  // namespace Delvon::Scenes
