#pragma once
// Loose-piece physics: a rigid body moves its node under gravity, impulses and continuous forces
// at every physics step, spins with its angular velocity and lands on the flat ground
// (`Physics::GroundHeight()`), where it bounces a little and slides to rest. Bodies are points
// with a radius; they do not collide with each other. Forces added between two physics steps
// act in the next step only, as on the platform the game was made for.
#include "engine/core/Component.h"
#include "engine/core/EnabledList.h"
#include "engine/math/Vector3.h"

namespace Engine {

enum class ForceMode { Force, Impulse, Acceleration, VelocityChange };

class Rigidbody : public Component {
 public:
  float mass = 1;
  float drag = 0;              // linear damping per second
  float angularDrag = 0.05f;   // angular damping per second
  bool useGravity = true;
  bool isKinematic = false;    // moved by its node only
  float radius = 0.1f;         // distance from the node's position to the ground when resting
  float bounciness = 0.2f;     // share of the downward speed kept when landing
  float friction = 0.6f;       // share of the sliding speed lost per step on the ground

  Vector3 velocity;
  Vector3 angularVelocity;     // radians per second about each world axis

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  bool IsGrounded() const { return grounded; }

  ~Rigidbody() override;

  void OnEnabled() override;
  void OnDisabled() override;

  // One simulation step of `dt` seconds for this body (the physics system calls it).
  void Simulate(float dt);

 private:
  EnabledSlot enabledSlot;
  Vector3 accumulatedForce;   // newtons, cleared after each step
  Vector3 accumulatedTorque;
  bool grounded = false;
};

struct Physics {
  static Vector3 Gravity();
  static void SetGravity(Vector3 gravity);
  static float GroundHeight();
  static void SetGroundHeight(float height);
  static size_t ActiveBodyCount();
};

}  // namespace Engine
