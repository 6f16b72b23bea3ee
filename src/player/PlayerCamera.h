#pragma once
// Keeps the camera at a fixed world offset from the character: after every frame's updates
// (and when edited) the camera's position becomes the target's position plus `offset`. The
// camera's rotation is left alone. Does nothing while either node is unset.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Node;
}  // namespace Engine

class PlayerCamera : public Engine::Component {
 public:
  // Settings.
  Engine::Node* target = nullptr;
  Engine::Node* attachedTransform = nullptr;
  Engine::Vector3 offset;

  void OnLateUpdate() override { Follow(); }
  void OnEdited() override { Follow(); }

 private:
  void Follow();
};
