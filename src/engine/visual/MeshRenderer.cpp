#include "engine/visual/MeshRenderer.h"

namespace Engine {
namespace {

std::vector<MeshRenderer*>& Listed() {
  // Never destroyed: components may unregister during static destruction at exit.
  static auto* renderers = new std::vector<MeshRenderer*>();
  return *renderers;
}

}  // namespace

MeshRenderer::~MeshRenderer() { Unregister(); }

const std::vector<MeshRenderer*>& MeshRenderer::ActiveRenderers() { return Listed(); }

void MeshRenderer::OnEnabled() {
  if (listIndex != NotListed) return;
  listIndex = Listed().size();
  Listed().push_back(this);
}

void MeshRenderer::OnDisabled() { Unregister(); }

void MeshRenderer::Unregister() {
  if (listIndex == NotListed) return;
  // Swap with the last entry: the list has no order, so removal stays O(1) for big islands.
  auto& list = Listed();
  MeshRenderer* last = list.back();
  list[listIndex] = last;
  last->listIndex = listIndex;
  list.pop_back();
  listIndex = NotListed;
}

}  // namespace Engine
