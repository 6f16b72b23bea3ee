#pragma once
// A static obstacle: an upright column of unlimited height whose cross-section is a circle of
// `radius` (default 0.5) around the node's world position (X and Z). While active and enabled
// it is listed in `ActiveColliders()`, which the character motor collides with.
#include "engine/core/EnabledList.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Collider.h"

namespace Engine {

class CircleCollider : public Collider {
 public:
  CircleCollider() = default;
  explicit CircleCollider(float radius) : radius(radius) {}
  ~CircleCollider() override;

  ColliderShape Shape() const override { return ColliderShape::Circle; }

  // World centre as (X, Z).
  Vector2 Center() const;

  // Every active and enabled circle collider, in the order they became active.
  static EnabledList<CircleCollider>& ActiveColliders();

  void OnEnabled() override;
  void OnDisabled() override;

  // Setting.
  float radius = 0.5f;

 private:
  EnabledSlot enabledSlot;
};

}  // namespace Engine
