#pragma once
// What the character motor collides with, as scene components. The motor hands the collider it
// touched to its controller, which may also exclude colliders from collisions.
#include "engine/core/Component.h"

namespace Engine {

enum class ColliderShape {
  Ground,  // a walkable area: land to stand on, its shore a wall (GroundCollider)
  Circle,  // an upright column of circular cross-section: a tree, a rock (CircleCollider)
};

class Collider : public Component {
 public:
  virtual ColliderShape Shape() const = 0;
};

}  // namespace Engine
