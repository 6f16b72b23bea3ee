#pragma once
// Where a node's mesh comes from, for components that read geometry rather than draw it (a UI
// mesh, a collider): it holds the shared mesh, which may be shared by many filters. Null means
// no mesh.
#include <memory>

#include "engine/core/Component.h"
#include "engine/visual/Mesh.h"

namespace Engine {

class MeshFilter : public Component {
 public:
  std::shared_ptr<const Mesh> sharedMesh;
};

}  // namespace Engine
