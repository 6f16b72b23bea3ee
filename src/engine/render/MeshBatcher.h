#pragma once
// Sorts what the scene's mesh renderers describe into batches a GPU draws in one call each: one
// batch per mesh, lighting and blending, holding one instance (world matrix and colour) per
// renderer. Renderers outside the camera's view are left out; transparent instances are sorted
// far to near. Buffers are kept from frame to frame, so a steady scene allocates nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/FramePacket.h"
#include "engine/visual/Matrix4x4.h"
#include "engine/visual/Mesh.h"

namespace Engine {

class Camera;
class Node;

class MeshBatcher {
 public:
  // Collects every active mesh renderer seen through `viewProjection` (all of them when `cull`
  // is false) into `batches` (opaque first, then transparent; no empty ones) and `instances`,
  // both emptied first. `view` gives transparent instances their depth.
  void Collect(const Matrix4x4& viewProjection, const Matrix4x4& view, bool cull,
               std::vector<MeshBatch>& batches, std::vector<MeshInstance>& instances);

  // The node's world matrix, composed from the local transforms of it and its ancestors.
  static Matrix4x4 WorldMatrix(const Node& node);

 private:
  struct Bucket {
    MeshBatch key;
    uint32_t version = 0;
    float boundsRadius = 0.0f;  // of the mesh around the bounds centre
    float centre[3] = {0, 0, 0};
    std::vector<MeshInstance> items;
    std::vector<float> depths;  // view depth per item (transparent buckets)
  };
  Bucket& BucketFor(const Mesh& mesh, const std::shared_ptr<const Mesh>& owner, bool transparent, bool lit);

  std::vector<Bucket> buckets;
  std::vector<uint32_t> order;
};

}  // namespace Engine
