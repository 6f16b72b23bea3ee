#pragma once
// A 3D model among the flat UI elements (a coin icon, a piece of treasure): it draws the shared
// mesh of `meshFilter` inside its canvas rectangle, one mesh unit to 100 canvas units, so the
// model takes part in the canvas's layering like any other graphic. Only sub-mesh 0 is drawn;
// every vertex is opaque white (the graphic's colour tints it) and keeps the mesh's normal.
// The three buffers are made once and reused by every refill.
#include <vector>

#include "engine/canvas/MeshGraphic.h"
#include "engine/math/Vector3.h"

namespace Engine {
class MeshFilter;
}

namespace Corvane::UI {

class UIMeshRenderer : public Engine::MeshGraphic {
 public:
  // Setting: where the shared mesh comes from. Call SetVerticesDirty after changing its mesh.
  Engine::MeshFilter* meshFilter = nullptr;

 protected:
  void OnPopulateMesh(Engine::UiVertexBuffer& vh) override;

 private:
  std::vector<Engine::Vector3> vertexBuffer;
  std::vector<Engine::Vector3> normalBuffer;
  std::vector<int> triangleBuffer;
};

}  // namespace Corvane::UI
