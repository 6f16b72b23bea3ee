#pragma once
// A handle on the character for scene objects that move the player (portals): its movement,
// animator, position and a teleport. When it first becomes active it settles the character:
// the motor's plane confinement is switched on until the motor reports stable ground, then
// "STABLE GROUND FOUND" is logged and the confinement switched off. If stable ground never
// comes, the confinement stays on.
#include "engine/core/Component.h"
#include "engine/core/FrameTask.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Animator;
class Node;
}  // namespace Engine

namespace Corvane::Players {

class PlayerMovement;

class Player : public Engine::Component {
 public:
  // Settings.
  Engine::Animator* animator = nullptr;
  PlayerMovement* playerMovement = nullptr;

  PlayerMovement* Movement() const { return playerMovement; }
  Engine::Animator* Animator() const { return animator; }
  // The character's world position.
  Engine::Vector3 Position() const;
  bool CanUsePortal() const { return true; }
  // PlayerMovement::TeleportTo.
  void TeleportTo(const Engine::Vector3& portalDestination);

  void OnCreated() override;
  void OnStart() override;

 private:
  Engine::FrameTask SettleOnGround();

  Engine::Node* transform = nullptr;  // the character's own node, cached when created
};

}  // namespace Corvane::Players
