#pragma once
// The controller slot of the character motor: the motor calls these on every physics step,
// in the order documented on CharacterMotor, and uses what the controller leaves in the
// rotation and velocity it passes by reference. Operations are declared in slot order.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Collider;

// Whether a touched surface can be stood on. The motor fills it in and the controller may
// change it before the motor uses it: a ground hit left stable is stood on, one made unstable
// is not. Walls (the shore, obstacles) are never stable.
struct HitStabilityReport {
  bool isStable = false;
};

class CharacterMotorController {
 public:
  virtual ~CharacterMotorController() = default;

  // The character's new rotation (the motor's current one on entry).
  virtual void UpdateRotation(Quaternion& currentRotation, float deltaTime) = 0;
  // The character's new velocity (the motor's current one on entry).
  virtual void UpdateVelocity(Vector3& currentVelocity, float deltaTime) = 0;
  // First call of a step, before anything moves.
  virtual void BeforeCharacterUpdate(float deltaTime) = 0;
  // After the ground probe; the grounding status is this step's.
  virtual void PostGroundingUpdate(float deltaTime) = 0;
  // Last call of a step; the motor's position, rotation and velocity are the step's results.
  virtual void AfterCharacterUpdate(float deltaTime) = 0;
  // False leaves the collider out of this step's collisions (and, for the ground, its floor).
  virtual bool IsColliderValidForCollisions(const Collider& coll) = 0;
  // The ground probe found ground under the character.
  virtual void OnGroundHit(const Collider& hitCollider, Vector3 hitNormal, Vector3 hitPoint,
                           HitStabilityReport& hitStabilityReport) = 0;
  // The character's motion ran into a wall (the shore or an obstacle) and was stopped there.
  virtual void OnMovementHit(const Collider& hitCollider, Vector3 hitNormal, Vector3 hitPoint,
                             HitStabilityReport& hitStabilityReport) = 0;
  // Every hit, ground or wall, before its report is used.
  virtual void ProcessHitStabilityReport(const Collider& hitCollider, Vector3 hitNormal,
                                         Vector3 hitPoint, Vector3 atCharacterPosition,
                                         Quaternion atCharacterRotation,
                                         HitStabilityReport& hitStabilityReport) = 0;
  // At the start of a step the capsule overlapped this collider (it was placed into it) and
  // has been pushed out.
  virtual void OnDiscreteCollisionDetected(const Collider& hitCollider) = 0;
};

}  // namespace Engine
