/*
 * Expands instanced meshes on the CPU into one vertex list and one index list, a full copy of the
 * mesh per instance in call order, so that the order of the Append calls is the order the
 * triangles are drawn in.
 */
#include "frontend/MergedMeshes.h"

#include <algorithm>

namespace Engine::Frontend {

void MergedMeshes::Clear() {
  vertexData.clear();
  indexData.clear();
  opaqueIndexCount = 0;
  opaqueEnded = false;
  instanceCount = 0;
}

void MergedMeshes::Append(std::span<const float> meshVertices, std::span<const uint32_t> meshIndices,
                          std::span<const MeshInstance> instances, bool lit) {
  const size_t vertexCount = meshVertices.size() / MeshVertexFloats;
  if (vertexCount == 0 || meshIndices.empty()) return;
  for (const MeshInstance& instance : instances) {
    const auto base = static_cast<uint32_t>(vertexData.size() / VertexFloats);
    const size_t at = vertexData.size();
    vertexData.resize(at + vertexCount * VertexFloats);
    float* out = vertexData.data() + at;
    const float* in = meshVertices.data();
    for (size_t i = 0; i < vertexCount; ++i, in += MeshVertexFloats, out += VertexFloats) {
      std::copy(in, in + MeshVertexFloats, out);
      std::copy(std::begin(instance.rows), std::end(instance.rows), out + MeshVertexFloats);
      std::copy(std::begin(instance.color), std::end(instance.color), out + MeshVertexFloats + 12);
      out[VertexFloats - 1] = lit ? 1.0f : 0.0f;
    }
    // Mesh indices count from 0, so each is shifted by the merged vertices that were already
    // there: after 24 of them, index 2 becomes 26.
    for (const uint32_t index : meshIndices) indexData.push_back(base + index);
  }
  instanceCount += static_cast<int>(instances.size());
}

}  // namespace Engine::Frontend
