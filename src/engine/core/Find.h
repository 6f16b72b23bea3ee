#pragma once
// Scene-wide look-ups: the first component of a type on an active node of the current scene,
// depth first through its roots in order. A walk of the whole scene: call it when a scene
// starts or in tools and tests, and keep the result, rather than every frame.
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"

namespace Engine {

template <class T>
T* FindComponent() {
  const Scene& scene = SceneManager::ActiveScene();
  for (size_t i = 0; i < scene.RootCount(); ++i)
    if (T* found = scene.Root(i)->GetComponentInChildren<T>()) return found;
  return nullptr;
}

}  // namespace Engine
