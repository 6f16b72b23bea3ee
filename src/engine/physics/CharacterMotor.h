#pragma once
// A kinematic capsule that walks the island: it stands on the land of its ground collider, is
// stopped by the shore and by circle obstacles, and falls where there is no land under it. It
// moves on every physics step (0.02 s) and asks its controller, in the same step, for the new
// rotation and velocity.
//
// The capsule is upright with its bottom at the node's world position; `capsuleRadius` is its
// horizontal radius. The node's transform is the motor's pose: code may move the node, and the
// next step starts from where it is.
//
// Ground: the capsule is on the ground when the point under its centre is land, its bottom is
// at most `groundSnapDistance` above the ground height (or has sunk into the ground by less than
// its height) and it is not moving up. Such ground is stable unless the controller says
// otherwise; standing on it snaps the bottom onto the ground and drops the velocity's part into
// it. The ground normal is world up; with no ground the status holds the character-up.
//
// Walls: the shore is a wall of unlimited height between land and water; the cell under the
// capsule's centre decides its side (so a capsule on land stays on land, one put down over
// water stays off it). Circle obstacles are columns of unlimited height. A capsule stops with
// its surface touching a wall, and its velocity loses the part that points into the wall.
//
// One physics step, in order:
//  1. controller BeforeCharacterUpdate;
//  2. overlaps left by a placement are pushed out, OnDiscreteCollisionDetected per collider;
//  3. the ground probe: OnGroundHit and ProcessHitStabilityReport when ground is found;
//  4. controller PostGroundingUpdate;
//  5. controller UpdateRotation, then UpdateVelocity;
//  6. with the plane confinement on, the velocity loses its part along `planarConstraintAxis`;
//  7. the capsule moves by velocity × step (plus any position set without bypass) in sub-moves
//     of at most half its radius (up to 10 000 a step), so it cannot pass through a wall; each
//     wall touched gets OnMovementHit and ProcessHitStabilityReport once per step;
//  8. the node takes the new position and rotation; controller AfterCharacterUpdate.
// Every collider is offered to IsColliderValidForCollisions once per step before it is used.
// Without a controller the steps run without the calls and the velocity is kept.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterMotorController.h"

namespace Engine {

class Collider;
class GroundCollider;

struct CharacterGroundingReport {
  bool foundAnyGround = false;
  bool isStableOnGround = false;
  Vector3 groundNormal = Vector3::Up();
  Vector3 groundPoint;
  const Collider* groundCollider = nullptr;  // valid during the step that found it
};

class CharacterMotor : public Component {
 public:
  CharacterMotor();
  ~CharacterMotor() override;

  // Settings.
  GroundCollider* ground = nullptr;  // the walkable area; none: nothing to stand on, no shore
  float capsuleRadius = 0.5f;
  float capsuleHeight = 2.0f;
  float groundSnapDistance = 0.05f;
  Vector3 planarConstraintAxis = Vector3::Forward();  // normal of the confinement plane

  // The controller slot; null empties it. A controller that is a component counts as gone once
  // that component is removed.
  void SetController(CharacterMotorController* newController);
  CharacterMotorController* Controller() const;

  // The node's up axis (world up for an upright character).
  Vector3 CharacterUp() const;
  // The status found by the latest step's ground probe (not grounded before the first step
  // and after a bypassing SetPosition).
  const CharacterGroundingReport& GroundingStatus() const { return grounding; }
  Vector3 Velocity() const { return velocity; }
  void SetVelocity(Vector3 value) { velocity = value; }

  // Confines the motion to the plane through the character perpendicular to
  // `planarConstraintAxis` (collision push-outs still apply). Off by default.
  void SetPlanarConstraint(bool enabled) { planarConstraint = enabled; }
  bool HasPlanarConstraint() const { return planarConstraint; }

  Vector3 Position() const;
  // bypassInterpolation true: the capsule is placed at `position` at once, wherever that is
  // (through walls; overlaps are pushed out at the next step). False: the next step moves it
  // there through the world, so walls on the way stop it.
  void SetPosition(Vector3 position, bool bypassInterpolation = true);
  void SetRotation(Quaternion rotation);

  // normalise(surfaceNormal × (direction × CharacterUp())): the direction turned into the
  // surface's plane, keeping its heading.
  Vector3 GetDirectionTangentToSurface(Vector3 direction, Vector3 surfaceNormal) const;

  void OnPhysicsStep() override;

 private:
  struct StepState;
  void Step(float deltaTime);
  std::unique_ptr<StepState> scratch;

  CharacterMotorController* controller = nullptr;
  Ref<Component> controllerComponent;
  bool controllerIsComponent = false;
  CharacterGroundingReport grounding;
  Vector3 velocity;
  Vector3 pendingMove;
  bool planarConstraint = false;
};

}  // namespace Engine
