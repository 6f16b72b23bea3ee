/*
 * Turns the player's input into the rotation and velocity that the motor asks for. SetInputs
 * stores a world direction in moveInputVector, and the motor's callbacks read it until the next
 * SetInputs replaces it. Those callbacks depend on OnStart having run with Motor set. After a
 * step, AfterCharacterUpdate passes the resulting speed to the animator.
 */
#include "player/PlayerMovement.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/visual/Animator.h"
#include "player/AnimHash.h"

namespace Corvane::Players {

using Engine::Quaternion;
using Engine::Vector3;

float PlayerMovement::GetMaxMovementSpeed() {
  return IsCloseToTreasure ? customProximitySpeed : maxMovementSpeed;
}

// These values repeat the header's initialisers, so the two places must change together.
void PlayerMovement::ResetSharedState() {
  IsCloseToTreasure = false;
  maxMovementSpeed = 6.0f;
  customProximitySpeed = 4.0f;
}

Vector3 PlayerMovement::CharacterUp() const { return Motor ? Motor->CharacterUp() : Vector3::Up(); }

void PlayerMovement::SetInputs(const PlayerCharacterInputs& inputs) {
  // Right becomes x and forward becomes z. The cap keeps diagonals from being faster: (1, 1)
  // shrinks to about (0.707, 0.707).
  const Vector3 raw =
      Vector3::ClampMagnitude(Vector3(inputs.MoveAxisRight, 0.0f, inputs.MoveAxisForward), 1.0f);
  const Vector3 up = CharacterUp();
  Vector3 planar =
      Vector3::ProjectOnPlane(inputs.CameraRotation * Vector3::Forward(), up).Normalized();
  // A frame looking straight along `up` leaves nothing on the plane, so its own up vector supplies
  // the heading instead.
  if (planar.SqrMagnitude() == 0.0f)
    planar = Vector3::ProjectOnPlane(inputs.CameraRotation * Vector3::Up(), up).Normalized();
  moveInputVector = Quaternion::LookRotation(planar, up) * raw;
}

void PlayerMovement::TeleportTo(Vector3 position) {
  if (Motor) Motor->SetPosition(position, true);
}

void PlayerMovement::AddVelocity(Vector3 /*velocity*/) {}

void PlayerMovement::OnStart() {
  if (Motor) Motor->SetController(this);
}

void PlayerMovement::UpdateRotation(Quaternion& currentRotation, float /*deltaTime*/) {
  // Without input the rotation stays as it was, so the character keeps facing the way it last
  // walked.
  if (!CanTurn || moveInputVector.Magnitude() <= 0.0f) return;
  const Vector3 heading = Vector3(moveInputVector.x, 0.0f, moveInputVector.z).Normalized();
  currentRotation = Quaternion::LookRotation(heading, Vector3::Up());
}

void PlayerMovement::UpdateVelocity(Vector3& currentVelocity, float deltaTime) {
  if (!CanMove) {
    // With sharpness 15 and a step of 0.02 s, each step takes off 0.3 units/s, so a walk at 6
    // stops in 20 steps.
    currentVelocity =
        Vector3::MoveTowards(currentVelocity, Vector3::Zero(), StableMovementSharpness * deltaTime);
    return;
  }
  if (Motor && Motor->GroundingStatus().isStableOnGround) {
    HandleStableMovement(currentVelocity, deltaTime);
  } else {
    HandleUnstableMovement(currentVelocity, deltaTime);
  }
  currentVelocity *= 1.0f / (1.0f + Drag * deltaTime);
}

void PlayerMovement::HandleStableMovement(Vector3& velocity, float deltaTime) {
  const Vector3 up = CharacterUp();
  const Vector3 groundNormal = Motor ? Motor->GroundingStatus().groundNormal : up;
  // The length is taken first because the next statement replaces the velocity with a direction
  // along the ground, which is then scaled back to this speed.
  const float speed = velocity.Magnitude();
  velocity = (Motor ? Motor->GetDirectionTangentToSurface(velocity, groundNormal)
                    : Vector3::Cross(groundNormal, Vector3::Cross(velocity, up)).Normalized()) *
             speed;

  // Crossing with up gives a sideways axis, and crossing the ground normal with that gives the
  // input direction lying in the slope. Normalizing loses the deflection, so the input's length is
  // multiplied back in.
  const Vector3 inputRight = Vector3::Cross(moveInputVector, up);
  const Vector3 reoriented =
      Vector3::Cross(groundNormal, inputRight).Normalized() * moveInputVector.Magnitude();
  const Vector3 target = reoriented * GetMaxMovementSpeed();

  // The exponential blend approaches the target without overshooting, however long the step. With
  // sharpness 15 and 0.02 s it closes 1 - e^-0.3, about 26% of the gap.
  velocity =
      velocity + (target - velocity) * (1.0f - std::exp(-StableMovementSharpness * deltaTime));
  velocity += Gravity * deltaTime;
}

// Without input only gravity acts here, so sideways speed carries on through the air and is slowed
// by Drag alone.
void PlayerMovement::HandleUnstableMovement(Vector3& velocity, float deltaTime) {
  // The stable step again in the air, gravity included, so an airborne step with input adds
  // gravity twice.
  if (moveInputVector.SqrMagnitude() > 0.0f) HandleStableMovement(velocity, deltaTime);
  velocity += Gravity * deltaTime;
}

void PlayerMovement::BeforeCharacterUpdate(float /*deltaTime*/) {}

void PlayerMovement::PostGroundingUpdate(float /*deltaTime*/) {}

void PlayerMovement::AfterCharacterUpdate(float /*deltaTime*/) {
  if (!animator || !Motor) return;
  const Engine::Node& character = GetNode();
  // Into the character's frame as a vector: rotation and scale, no position.
  Vector3 local = Quaternion::Inverse(character.Rotation()) * Motor->Velocity();
  const Vector3 scale = character.LossyScale();
  // An axis scaled to zero reads as no speed instead of dividing by zero.
  local = Vector3(scale.x != 0.0f ? local.x / scale.x : 0.0f,
                  scale.y != 0.0f ? local.y / scale.y : 0.0f,
                  scale.z != 0.0f ? local.z / scale.z : 0.0f);
  // The absolute value makes backward motion count as positive speed.
  animator->SetFloat(AnimHash::ForwardSpeed, std::fabs(local.z));
}

bool PlayerMovement::IsColliderValidForCollisions(const Engine::Collider& /*coll*/) { return true; }

void PlayerMovement::OnGroundHit(const Engine::Collider& /*hitCollider*/, Vector3 /*hitNormal*/,
                                 Vector3 /*hitPoint*/,
                                 Engine::HitStabilityReport& /*hitStabilityReport*/) {}

void PlayerMovement::OnMovementHit(const Engine::Collider& /*hitCollider*/, Vector3 /*hitNormal*/,
                                   Vector3 /*hitPoint*/,
                                   Engine::HitStabilityReport& /*hitStabilityReport*/) {}

void PlayerMovement::ProcessHitStabilityReport(const Engine::Collider& /*hitCollider*/,
                                               Vector3 /*hitNormal*/, Vector3 /*hitPoint*/,
                                               Vector3 /*atCharacterPosition*/,
                                               Quaternion /*atCharacterRotation*/,
                                               Engine::HitStabilityReport& /*hitStabilityReport*/) {
}

void PlayerMovement::OnDiscreteCollisionDetected(const Engine::Collider& /*hitCollider*/) {}

}  // namespace Corvane::Players
