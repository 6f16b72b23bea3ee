/*
 * Steps every enabled body once per physics step and keeps the gravity and ground height they
 * share. AddForce and AddTorque either change the velocities at once or add to totals that
 * Simulate takes, clears and integrates. Simulate then moves the node, resolves contact with the
 * ground and turns the node, in that order, so the position comes from the velocity already
 * updated in the same step.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Systems.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"

namespace Engine {
namespace {

struct PhysicsState {
  Vector3 gravity{0, -9.81f, 0};
  float groundHeight = 0;
};

PhysicsState& State() {
  static PhysicsState state;
  return state;
}

EnabledList<Rigidbody>& Bodies() { return EnabledList<Rigidbody>::Of(); }

}  // namespace

void Systems::StepRigidBodies(float deltaTime) {
  Bodies().ForEach([deltaTime](Rigidbody& body) { body.Simulate(deltaTime); });
}

Rigidbody::~Rigidbody() { Bodies().Remove(enabledSlot); }

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  // A mass of zero or less counts as 1, so no division by zero can occur.
  const float safeMass = mass > 0 ? mass : 1.0f;
  switch (mode) {
    case ForceMode::Force: accumulatedForce += force; break;
    // Multiplied by the mass because Simulate divides by it again: with mass 2, an acceleration of
    // 3 is stored as 6 and acts as 3.
    case ForceMode::Acceleration: accumulatedForce += force * safeMass; break;
    case ForceMode::Impulse: velocity += force / safeMass; break;
    case ForceMode::VelocityChange: velocity += force; break;
  }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  const float safeMass = mass > 0 ? mass : 1.0f;
  switch (mode) {
    case ForceMode::Force: accumulatedTorque += torque; break;
    case ForceMode::Acceleration: accumulatedTorque += torque * safeMass; break;
    case ForceMode::Impulse: angularVelocity += torque / safeMass; break;
    case ForceMode::VelocityChange: angularVelocity += torque; break;
  }
}

void Rigidbody::OnEnabled() { Bodies().Add(this, enabledSlot); }

// Pending forces are dropped, but the velocities stay, so a body enabled again carries on moving
// as before.
void Rigidbody::OnDisabled() {
  Bodies().Remove(enabledSlot);
  accumulatedForce = {};
  accumulatedTorque = {};
}

void Rigidbody::Simulate(float dt) {
  const Vector3 force = accumulatedForce;
  const Vector3 torque = accumulatedTorque;
  // Cleared before the early return, so forces added to a kinematic body are discarded and do not
  // pile up until it is released.
  accumulatedForce = {};
  accumulatedTorque = {};
  if (isKinematic || dt <= 0) return;

  const float safeMass = mass > 0 ? mass : 1.0f;
  Vector3 acceleration = force / safeMass;
  if (useGravity) acceleration += Physics::Gravity();
  velocity += acceleration * dt;
  // The divisor is at least 1, so even a huge drag slows the body without reversing it. Drag 2
  // with a step of 0.5 halves the velocity.
  velocity *= 1.0f / (1.0f + std::max(0.0f, drag) * dt);
  angularVelocity += torque / safeMass * dt;
  angularVelocity *= 1.0f / (1.0f + std::max(0.0f, angularDrag) * dt);

  Node& node = GetNode();
  Vector3 position = node.Position() + velocity * dt;
  const float floor = Physics::GroundHeight() + radius;
  grounded = false;
  if (position.y <= floor) {
    position.y = floor;
    // With bounciness 0.2, landing at 5 leaves 1 upward and the body bounces; landing at 2 leaves
    // 0.4, below the limit that follows, and it rests.
    if (velocity.y < 0) velocity.y = -velocity.y * std::clamp(bounciness, 0.0f, 1.0f);
    if (velocity.y < 0.5f) {  // too slow to leave the ground again: rest on it and slide
      velocity.y = 0;
      grounded = true;
      const float keep = 1.0f - std::clamp(friction, 0.0f, 1.0f);
      velocity.x *= keep;
      velocity.z *= keep;
      angularVelocity *= keep;
    }
  }
  node.SetPosition(position);

  const float spin = angularVelocity.Magnitude();
  if (spin > 1e-6f) {
    // The factor turns radians into degrees. Normalizing keeps rounding errors from building up
    // over many steps.
    const Quaternion turn =
        Quaternion::AngleAxis(spin * dt * 57.29578f, angularVelocity / spin);
    node.SetRotation((turn * node.Rotation()).Normalized());
  }
}

Vector3 Physics::Gravity() { return State().gravity; }
void Physics::SetGravity(Vector3 gravity) { State().gravity = gravity; }
float Physics::GroundHeight() { return State().groundHeight; }
void Physics::SetGroundHeight(float height) { State().groundHeight = height; }
size_t Physics::ActiveBodyCount() { return Bodies().Count(); }

}  // namespace Engine
