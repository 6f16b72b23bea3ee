#pragma once
// The character's movement controller: the character motor calls it on every physics step for
// the new rotation and velocity. It walks toward the joystick direction at the shared walking
// speed (slower near treasure), turns at once to face where it walks, and lets other code
// freeze walking (`CanMove`) and turning (`CanTurn`).
//
// Velocity per step, with CanMove: on stable ground the stable step, otherwise the unstable
// step, then damping by 1 / (1 + Drag * dt). Stable step: the velocity is turned along the
// ground, blended toward the target (direction along the ground times GetMaxMovementSpeed())
// by 1 - e^(-StableMovementSharpness * dt), then Gravity * dt is added. Unstable step: the
// stable step when there is input, then Gravity * dt. Without CanMove the velocity moves toward
// zero by StableMovementSharpness * dt in length: no gravity, no damping.
//
// The shared speeds and IsCloseToTreasure belong to the process: they keep their values across
// scene loads and are reset to 6, 4 and false at app start (Delvon::RegisterPlayer()).
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/CharacterMotorController.h"
#include "player/PlayerCharacterInputs.h"

namespace Engine {
class Animator;
class Node;
}  // namespace Engine

namespace Corvane::Players {

class PlayerMovement : public Engine::Component, public Engine::CharacterMotorController {
 public:
  // Shared state.
  static inline bool IsCloseToTreasure = false;     // written every frame by the treasure detector
  static inline float maxMovementSpeed = 6.0f;      // units/s at full deflection
  static inline float customProximitySpeed = 4.0f;  // the same while close to treasure
  static void SetMovementSpeed(float speed) { maxMovementSpeed = speed; }
  // customProximitySpeed while IsCloseToTreasure, else maxMovementSpeed.
  static float GetMaxMovementSpeed();
  static void ResetSharedState();

  // Settings. Those marked "kept" are carried for the scene and read by nothing.
  Engine::CharacterMotor* Motor = nullptr;
  bool CanMove = true;
  bool CanTurn = true;
  float MaxStableMoveSpeed = 10.0f;  // kept
  float StableMovementSharpness = 15.0f;
  float OrientationSharpness = 10.0f;  // kept
  float MaxAirMoveSpeed = 10.0f;       // kept
  float AirAccelerationSpeed = 5.0f;   // kept
  float Drag = 0.1f;
  bool RotationObstruction = false;  // kept
  Engine::Vector3 Gravity{0.0f, -30.0f, 0.0f};
  Engine::Node* MeshRoot = nullptr;      // kept
  Engine::Animator* animator = nullptr;  // optional; receives "Forward Speed"

  // The joystick axes as a world direction of length 0..1, read in the inputs' camera frame on
  // the plane perpendicular to the motor's character-up (world up without a motor).
  void SetInputs(const PlayerCharacterInputs& inputs);
  Engine::Vector3 MoveInputVector() const { return moveInputVector; }

  // Places the character at once, bypassing the motor's interpolation.
  void TeleportTo(Engine::Vector3 position);
  // Accepted and ignored.
  void AddVelocity(Engine::Vector3 velocity);

  // Installs this component as the motor's controller.
  void OnStart() override;

  // The controller slot.
  void UpdateRotation(Engine::Quaternion& currentRotation, float deltaTime) override;
  void UpdateVelocity(Engine::Vector3& currentVelocity, float deltaTime) override;
  void BeforeCharacterUpdate(float deltaTime) override;
  void PostGroundingUpdate(float deltaTime) override;
  void AfterCharacterUpdate(float deltaTime) override;
  bool IsColliderValidForCollisions(const Engine::Collider& coll) override;
  void OnGroundHit(const Engine::Collider& hitCollider, Engine::Vector3 hitNormal,
                   Engine::Vector3 hitPoint,
                   Engine::HitStabilityReport& hitStabilityReport) override;
  void OnMovementHit(const Engine::Collider& hitCollider, Engine::Vector3 hitNormal,
                     Engine::Vector3 hitPoint,
                     Engine::HitStabilityReport& hitStabilityReport) override;
  void ProcessHitStabilityReport(const Engine::Collider& hitCollider, Engine::Vector3 hitNormal,
                                 Engine::Vector3 hitPoint, Engine::Vector3 atCharacterPosition,
                                 Engine::Quaternion atCharacterRotation,
                                 Engine::HitStabilityReport& hitStabilityReport) override;
  void OnDiscreteCollisionDetected(const Engine::Collider& hitCollider) override;

 private:
  void HandleStableMovement(Engine::Vector3& velocity, float deltaTime);
  void HandleUnstableMovement(Engine::Vector3& velocity, float deltaTime);
  Engine::Vector3 CharacterUp() const;

  Engine::Vector3 moveInputVector;
};

}  // namespace Corvane::Players
