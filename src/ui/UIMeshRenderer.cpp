#include "ui/UIMeshRenderer.h"

#include "engine/visual/MeshFilter.h"

namespace Corvane::UI {

namespace {
// Canvas units per mesh unit.
constexpr float MeshScale = 100.0f;
}  // namespace

void UIMeshRenderer::OnPopulateMesh(Engine::UiVertexBuffer& vh) {
  if (!meshFilter || !meshFilter->sharedMesh) return;
  const Engine::Mesh& mesh = *meshFilter->sharedMesh;
  vh.Clear();
  mesh.GetVertices(vertexBuffer);
  mesh.GetNormals(normalBuffer);
  for (size_t i = 0; i < vertexBuffer.size(); ++i) {
    Engine::UiMeshVertex vertex;
    vertex.position = vertexBuffer[i] * MeshScale;
    // A mesh is meant to carry one normal per vertex; a missing one is taken as facing the viewer.
    vertex.normal = i < normalBuffer.size() ? normalBuffer[i] : Engine::Vector3(0.0f, 0.0f, -1.0f);
    vh.AddVert(vertex);
  }
  mesh.GetTriangles(triangleBuffer, 0);
  for (size_t i = 0; i + 2 < triangleBuffer.size(); i += 3)
    vh.AddTriangle(triangleBuffer[i], triangleBuffer[i + 1], triangleBuffer[i + 2]);
}

}  // namespace Corvane::UI
