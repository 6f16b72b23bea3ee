#pragma once
// A frame's mesh batches as one vertex stream, for drawing them in one call per pass instead of
// one instanced call per batch: each instance's vertices are written out with its instance's
// rows and colour and its batch's lighting, which is what the vertex shader reads either way, so
// the picture is the same. The opaque batches' indices come first, the transparent ones after.
// The buffers are kept between frames: a steady scene allocates nothing.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/FramePacket.h"

namespace Engine::Frontend {

class MergedMeshes {
 public:
  // A mesh's own vertex: position, normal, colour (as its vertex buffer holds it).
  static constexpr int MeshVertexFloats = 10;
  // A merged vertex: the mesh's vertex, the instance's three rows and colour, and 1 when lit.
  static constexpr int VertexFloats = MeshVertexFloats + 12 + 4 + 1;

  void Clear();
  // Appends each instance of `instances` as a copy of the mesh (`meshVertices`, MeshVertexFloats
  // each; `meshIndices` into them), lit or not.
  void Append(std::span<const float> meshVertices, std::span<const uint32_t> meshIndices,
              std::span<const MeshInstance> instances, bool lit);
  // What is appended from now on is the transparent pass.
  void EndOpaque() { opaqueIndexCount = indexData.size(); opaqueEnded = true; }

  const std::vector<float>& Vertices() const { return vertexData; }
  const std::vector<uint32_t>& Indices() const { return indexData; }
  // The opaque pass's indices: the first OpaqueIndexCount() of Indices().
  size_t OpaqueIndexCount() const { return opaqueEnded ? opaqueIndexCount : indexData.size(); }
  int Instances() const { return instanceCount; }

 private:
  std::vector<float> vertexData;
  std::vector<uint32_t> indexData;
  size_t opaqueIndexCount = 0;
  bool opaqueEnded = false;
  int instanceCount = 0;
};

}  // namespace Engine::Frontend
