/*
 * Creates a scene and looks up its roots by name; the first match that is not pending removal
 * wins, else null.
 */
#include "engine/core/Scene.h"

#include "engine/core/Node.h"

namespace Engine {

Scene::Scene(std::string name, int buildIndex) : name(std::move(name)), buildIndex(buildIndex) {}

// Defined here because destroying the owned roots needs Node as a complete type.
Scene::~Scene() = default;

Node* Scene::FindRoot(std::string_view rootName) const {
  for (const auto& root : roots)
    if (root->Name() == rootName && !root->IsPendingRemoval()) return root.get();
  return nullptr;
}

}  // namespace Engine
