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

// World matrices of nodes, each computed once per pass from its parent's (top-down), however
// many renderers ask for them.
class WorldMatrices {
 public:
  // Starts a pass: matrices computed before are forgotten (the scene may have moved).
  void BeginPass();
  Matrix4x4 Of(const Node& node);

 private:
  uint32_t pass = 0;  // numbered across all instances, so a node's mark names one pass only
  std::vector<Matrix4x4> matrices;
};

class MeshBatcher {
 public:
  // Collects every active mesh renderer seen through `viewProjection` (all of them when `cull`
  // is false) into `batches` (opaque first, then transparent; no empty ones) and `instances`,
  // both emptied first. `view` gives transparent instances their depth.
  void Collect(const Matrix4x4& viewProjection, const Matrix4x4& view, bool cull,
               std::vector<MeshBatch>& batches, std::vector<MeshInstance>& instances);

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
  WorldMatrices worlds;
};

}  // namespace Engine
