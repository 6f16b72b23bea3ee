#include "engine/physics/CircleCollider.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace Engine {
namespace {

std::vector<CircleCollider*>& Registry() {
  static std::vector<CircleCollider*> colliders;
  return colliders;
}

}  // namespace

CircleCollider::~CircleCollider() { Unlist(); }

Vector2 CircleCollider::Center() const {
  const Vector3 p = GetNode().Position();
  return {p.x, p.z};
}

const std::vector<CircleCollider*>& CircleCollider::ActiveColliders() { return Registry(); }

void CircleCollider::OnEnabled() {
  if (!listed) Registry().push_back(this);
  listed = true;
}

void CircleCollider::OnDisabled() { Unlist(); }

void CircleCollider::Unlist() {
  if (!listed) return;
  auto& list = Registry();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  listed = false;
}

}  // namespace Engine
