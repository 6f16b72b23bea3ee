/*
 * Drives a creature that walks a route of digging spots at night and breaks off to chase and
 * strike the character. OnStart copies the spots' positions into the route, and digging events
 * then shorten it through OnDiggingSpotRemoved. OnUpdate chooses between target and character each
 * frame, moves, sets the light, strikes and turns. The movement mode is the gate between them:
 * while it is Idle, OnUpdate does nothing, and the Idle task reopens it and advances the target.
 */
#include "player/Pursuer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/visual/Light.h"
#include "game/digging/Digging.h"
#include "game/digging/DiggingSpot.h"
#include "game/digging/DiggingSpots.h"
#include "game/digging/PlayerEnergyDrainer.h"
#include "game/lighting/DayTimeLighting.h"

using Engine::Vector3;

namespace {

// Turns `current` toward the direction of `target` by at most `maxRadians`, keeping its length.
Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadians) {
  const float length = current.Magnitude();
  const Vector3 from = current.Normalized();
  const Vector3 to = target.Normalized();
  if (length == 0.0f || to == Vector3::Zero()) return current;
  // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives
  // not-a-number; the clamp prevents that.
  const float angle = std::acos(Engine::Mathf::Clamp(Vector3::Dot(from, to), -1.0f, 1.0f));
  if (angle <= maxRadians) return to * length;
  Vector3 axis = Vector3::Cross(from, to);
  if (axis.SqrMagnitude() < 1e-12f) {
    // Opposite directions: any axis across `from` will do; prefer turning about up.
    axis = Vector3::Cross(from, Vector3::Up());
    if (axis.SqrMagnitude() < 1e-12f) axis = Vector3::Cross(from, Vector3::Right());
    // Leaves the part of up (or right) that is perpendicular to `from`, so the turn sweeps the
    // full angle: for `from` (0, 0, 1) the axis is (0, 1, 0).
    axis = Vector3::Cross(axis, from);
  }
  return (Engine::Quaternion::AngleAxis(maxRadians * Engine::Mathf::Rad2Deg, axis) * from).Normalized() * length;
}

}  // namespace

void Pursuer::OnStart() {
  if (!DayTimeLighting::IsNight) {
    GetNode().SetActive(false);
    return;
  }
  // The callback captures this component, so the subscription is kept in a member and OnRemoved
  // resets it.
  if (digging)
    diggingStateChanged = digging->DiggingStateChanged.Subscribe(
        [this](bool startedDigging, Vector3 spot) { OnDiggingSpotRemoved(startedDigging, spot); });
  for (const Delvon::Digging::DiggingSpot* spot : Delvon::Digging::DiggingSpots::LiveSpots())
    patrolPoints.push_back(spot->Position());
  targetIndex = 0;
  if (patrolPoints.empty()) {
    // Nowhere to patrol: it rests where it stands.
    movementMode = MovementMode::Idle;
    // No Idle task is running here, so nothing sets the mode back to Patrol and OnUpdate keeps
    // returning early.
    return;
  }
  targetPosition = patrolPoints[0];
}

void Pursuer::OnRemoved() { diggingStateChanged.Reset(); }

Engine::Node& Pursuer::Body() const { return attachedTransform ? *attachedTransform : GetNode(); }

float Pursuer::PursuitIntensity(float distance) const {
  const float intensity = (pursueDistance - strikingRange) / (distance - strikingRange);
  // With a pursuit distance of 10 and a striking range of 2, distance 6 gives 2 and distance 3
  // gives 8. The negated test also catches not-a-number, which a plain `<= 0` would let through.
  if (!(intensity > 0.0f)) return 0.0f;  // inside the striking range, or not a number
  return std::min(intensity, MaxLightIntensity);
}

void Pursuer::OnUpdate() {
  if (movementMode == MovementMode::Idle) return;
  Engine::Node& self = GetNode();
  if (Vector3::Distance(self.Position(), targetPosition) < 1.0f) {
    StartTask(Idle());
    return;
  }

  // The zero fallback is never used as a goal, because the chase branch requires
  // `playerTransform`.
  const Vector3 playerPosition = playerTransform ? playerTransform->Position() : Vector3{};
  float speed = patrolSpeed;
  Vector3 goal = targetPosition;
  if (playerTransform && Vector3::Distance(self.Position(), playerPosition) < pursueDistance) {
    movementMode = MovementMode::Pursue;
    speed = pursueSpeed;
    goal = playerPosition;
  } else {
    movementMode = MovementMode::Patrol;
  }
  self.SetPosition(Vector3::MoveTowards(self.Position(), goal, speed * Engine::Time::DeltaTime()));

  if (movementMode == MovementMode::Pursue) {
    // Measured after the move and from the body, whereas the chase decision used this node's
    // position before the move.
    const float distance = Vector3::Distance(Body().Position(), playerPosition);
    if (attachedLight) attachedLight->intensity = PursuitIntensity(distance);
    if (distance < strikingRange) {
      struck = true;
      if (energyDrainer) energyDrainer->Catch();
      if (modelTransform && cameraTransform)
        FacePosition(cameraTransform->Position(), patrolSpeed / 5.0f, *modelTransform);
    }
  } else if (attachedLight) {
    attachedLight->intensity = minIntensity;
  }
  FacePosition(goal, patrolSpeed, Body());
}

void Pursuer::FacePosition(Vector3 target, float speed, Engine::Node& transformToRotate) {
  const Vector3 direction = target - transformToRotate.Position();
  // At speed 5 and a frame of 0.02 seconds the turn is at most 0.1 radians.
  const Vector3 forward =
      RotateTowards(transformToRotate.Forward(), direction, Engine::Time::DeltaTime() * speed);
  transformToRotate.SetRotation(Engine::Quaternion::LookRotation(forward, Vector3::Up()));
}

Engine::FrameTask Pursuer::Idle() {
  movementMode = MovementMode::Idle;
  co_await Engine::WaitSeconds{Engine::Random::Range(minIdleDuration, maxIdleDuration)};
  movementMode = MovementMode::Patrol;
  NextTarget();
}

void Pursuer::NextTarget() {
  if (patrolPoints.empty()) return;
  // The modulo uses the current size, so an index left past the end of a shortened route still
  // lands inside it: index 3 with 3 points left gives 1.
  targetIndex = (targetIndex + 1) % static_cast<int>(patrolPoints.size());
  targetPosition = patrolPoints[static_cast<size_t>(targetIndex)];
}

void Pursuer::OnDiggingSpotRemoved(bool /*startedDigging*/, Vector3 spot) {
  const auto found = std::find(patrolPoints.begin(), patrolPoints.end(), spot);
  // A position not in the route changes nothing, so a second event for a spot already taken out is
  // normally ignored.
  if (found == patrolPoints.end()) return;
  patrolPoints.erase(found);
  if (patrolPoints.size() <= 1 && playerTransform) {
    const Vector3 playerPosition = playerTransform->Position();
    if (std::find(patrolPoints.begin(), patrolPoints.end(), playerPosition) == patrolPoints.end())
      patrolPoints.push_back(playerPosition);
  }
  // Runs after the erase and the top-up, so the next target comes from the updated route. With
  // points A and B and A the target, removing A leaves B and the character's position, and index 1
  // selects the latter.
  if (Vector3::Distance(targetPosition, spot) < 0.00001f) NextTarget();
}
