#pragma once
// The island's ground as a collider: land cells are a floor at the area's ground height, and the
// shore (every border between land and water, the grid's outer edge included) is a wall of
// unlimited height. The area lies in world space; the node's transform is not applied.
#include <utility>

#include "engine/physics/Collider.h"
#include "engine/physics/WalkableArea.h"

namespace Engine {

class GroundCollider : public Collider {
 public:
  GroundCollider() = default;
  explicit GroundCollider(WalkableArea area) : area(std::move(area)) {}

  ColliderShape Shape() const override { return ColliderShape::Ground; }

  // Setting: the walkable cells (none by default: water everywhere).
  WalkableArea area;
};

}  // namespace Engine
