/*
 * Keeps the obstacle listed only while it is enabled, and reads its centre from the node on every
 * call, so moving the node moves the obstacle.
 */
#include "engine/physics/CircleCollider.h"

#include "engine/core/Node.h"

namespace Engine {

CircleCollider::~CircleCollider() { ActiveColliders().Remove(enabledSlot); }

Vector2 CircleCollider::Center() const {
  const Vector3 p = GetNode().Position();
  return {p.x, p.z};
}

EnabledList<CircleCollider>& CircleCollider::ActiveColliders() { return EnabledList<CircleCollider>::Of(); }

void CircleCollider::OnEnabled() { ActiveColliders().Add(this, enabledSlot); }

void CircleCollider::OnDisabled() { ActiveColliders().Remove(enabledSlot); }

}  // namespace Engine
