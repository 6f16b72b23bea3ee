#pragma once
// Sorts what the scene's mesh renderers describe into batches the GPU draws in one call each:
// one batch per mesh, lighting and blending, holding one instance (world matrix and colour) per
// renderer. Renderers outside the camera's view are left out; transparent instances are sorted
// far to near. Buffers are kept from frame to frame, so a steady scene allocates nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/visual/Matrix4x4.h"
#include "engine/visual/Mesh.h"

namespace Engine {
class Camera;
class Node;
}  // namespace Engine

namespace Engine::Frontend {

// One drawn copy of a mesh: the rows of its affine world matrix and its colour, as the GPU
// reads them.
struct MeshInstance {
  float rows[12];
  float color[4];
};

struct MeshBatch {
  const Mesh* mesh = nullptr;
  std::weak_ptr<const Mesh> owner;  // set for meshes of their own (empty for primitives)
  bool transparent = false;
  bool lit = true;
  uint32_t first = 0;  // into Instances()
  uint32_t count = 0;
};

class SceneBatcher {
 public:
  // Collects every active mesh renderer seen by `camera` (all of them when it is null).
  void Collect(const Camera* camera);

  // Opaque batches first, then transparent ones; empty batches are left out.
  const std::vector<MeshBatch>& Batches() const { return batches; }
  const std::vector<MeshInstance>& Instances() const { return instances; }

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
  std::vector<MeshBatch> batches;
  std::vector<MeshInstance> instances;
  std::vector<uint32_t> order;
};

}  // namespace Engine::Frontend
