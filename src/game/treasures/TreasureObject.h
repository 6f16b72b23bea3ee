#pragma once
// One treasure piece of the fountain's spray: a loose rigid body the fountain shoots, pulls
// down with its own gravity and sucks back in. `value` is the coins the piece stands for
// (default 1: the fountain shoots one piece per coin).
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Node;
class Rigidbody;
}  // namespace Engine

namespace Delvon::Treasures {

class TreasureObject : public Engine::Component {
 public:
  // Settings.
  int value = 1;
  Engine::Rigidbody* attachedRigidbody = nullptr;  // on this node

  int GetValue() const { return value; }
  Engine::Node& GetTransform() const { return GetNode(); }
  // Adds a continuous force of `force` straight down for the next physics step.
  void ApplyGravity(float force);
  // Stops all motion: velocity and angular velocity become zero.
  void StopMotion();
  // Adds `impulse` (mass x velocity change) at once.
  void AddImpulse(Engine::Vector3 impulse);
};

// The standard piece template: a root node "Treasure" with a Rigidbody and a TreasureObject
// bound to it, and a child node "Model" for its look. `decorate`, when given, runs on every copy
// (the scene gives the model its renderer and tunes the body there).
Engine::Template<TreasureObject> MakeTreasureObjectTemplate(
    std::function<void(TreasureObject& piece, Engine::Node& model)> decorate = {});

}  // namespace Delvon::Treasures
