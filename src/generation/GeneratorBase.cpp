#include "generation/GeneratorBase.h"

#include "engine/visual/MeshRenderer.h"

namespace Gridwright {

Engine::Node* CreateCube(Engine::Node& parent, Engine::Vector3 position, Engine::Color color) {
  Engine::Node* cube = Engine::Node::Create("Cube", &parent);
  cube->SetPosition(position);
  cube->AddComponent<Engine::MeshRenderer>(Engine::PrimitiveType::Cube, color);
  return cube;
}

void SetCubeColor(const Engine::Ref<Engine::Node>& cube, Engine::Color color) {
  Engine::Node* node = cube.TryGet();
  if (!node) return;
  if (auto* renderer = node->GetComponent<Engine::MeshRenderer>()) renderer->color = color;
}

void DestroyChildrenAtOnce(Engine::Node& parent) {
  if (parent.ChildCount() == 0) return;
  // Nodes are freed only at the frame's removal point, so "at once" means: off `parent` and out
  // of sight now. The holder is inactive before the children move in, so each child is
  // disabled as it arrives.
  Engine::Node* removed = Engine::Node::Create("Removed children");
  removed->SetActive(false);
  // From the last child: taking children off the end of the list keeps this linear.
  while (parent.ChildCount() > 0) parent.Child(parent.ChildCount() - 1)->SetParent(removed, true);
  removed->Remove();
}

void DestroyChildrenDeferred(Engine::Node& parent) {
  for (size_t i = parent.ChildCount(); i > 0; --i) parent.Child(i - 1)->Remove();
}

}  // namespace Gridwright
