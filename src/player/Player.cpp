/*
 * Gives access to the character's position and teleport, and runs a start-up task that holds the
 * motor's planar constraint until the ground is stable.
 */
#include "player/Player.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/physics/CharacterMotor.h"
#include "player/PlayerMovement.h"

namespace Corvane::Players {

Engine::Vector3 Player::Position() const {
  // Falls back to the own node for calls made before OnCreated has cached it.
  return (transform ? transform : &GetNode())->Position();
}

void Player::TeleportTo(const Engine::Vector3& portalDestination) {
  if (playerMovement) playerMovement->TeleportTo(portalDestination);
}

void Player::OnCreated() { transform = &GetNode(); }

void Player::OnStart() { StartTask(SettleOnGround()); }

Engine::FrameTask Player::SettleOnGround() {
  Engine::CharacterMotor* motor = playerMovement ? playerMovement->Motor : nullptr;
  // Without a motor the task ends here.
  if (!motor) co_return;
  motor->SetPlanarConstraint(true);
  while (true) {
    if (motor->GroundingStatus().isStableOnGround) {
      Engine::Log::Info("STABLE GROUND FOUND");
      motor->SetPlanarConstraint(false);
      co_return;
    }
    // Yields so that grounding is checked once per frame.
    co_await Engine::NextFrame{};
  }
}

}  // namespace Corvane::Players
