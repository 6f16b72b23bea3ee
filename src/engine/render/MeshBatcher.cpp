/*
 * Turns the active mesh renderers into instanced batches in two steps. Collect first puts each
 * visible renderer into a bucket chosen by mesh, blending and lighting, using world matrices
 * cached for the pass and a bounding sphere tested against the view planes. It then writes the
 * buckets out as runs in one instance list. Buckets outlive the call, so a known mesh has its
 * bounds measured again only after it changes.
 */
#include "engine/render/MeshBatcher.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/Node.h"
#include "engine/visual/MeshRenderer.h"

namespace Engine {
namespace {

// The six planes of the view volume from a world-to-clip matrix, each (a, b, c, d) with the
// inside where a x + b y + c z + d >= 0, normalised so the value is a distance.
struct Frustum {
  float planes[6][4];

  explicit Frustum(const Matrix4x4& m) {
    for (int i = 0; i < 6; ++i) {
      const int row = i / 2;
      const float sign = (i % 2 == 0) ? 1.0f : -1.0f;
      float length = 0.0f;
      for (int c = 0; c < 4; ++c) {
        // A clip point is inside when -w <= x <= w, and likewise for y and z, so row 3 plus or
        // minus one of the other rows gives each plane. The identity matrix yields (1, 0, 0, 1)
        // first, meaning x >= -1.
        planes[i][c] = m(3, c) + sign * m(row, c);
        if (c < 3) length += planes[i][c] * planes[i][c];
      }
      length = std::sqrt(length);
      if (length > 0.0f)
        for (float& v : planes[i]) v /= length;
    }
  }

  // Errs towards drawing: a sphere counts as outside only when wholly behind one plane, so one
  // just beyond a corner may still pass.
  bool Outside(Vector3 centre, float radius) const {
    for (const auto& p : planes)
      if (p[0] * centre.x + p[1] * centre.y + p[2] * centre.z + p[3] < -radius) return true;
    return false;
  }
};

}  // namespace

void WorldMatrices::BeginPass() {
  static uint32_t lastPass = 0;
  pass = ++lastPass;
  matrices.clear();
}

// For a root a with child b and grandchild c, Of(c) stores a, b and c in slots 0, 1 and 2, and a
// later Of(b) reads slot 1. The slot is taken after the parent's call because that call can append
// matrices too.
Matrix4x4 WorldMatrices::Of(const Node& node) {
  Node::PassMark& mark = node.Mark();
  if (mark.pass == pass && mark.slot < matrices.size()) return matrices[mark.slot];
  const Matrix4x4 local = Matrix4x4::TRS(node.LocalPosition(), node.LocalRotation(), node.LocalScale());
  const Matrix4x4 world = node.Parent() ? Of(*node.Parent()) * local : local;
  mark.pass = pass;
  mark.slot = static_cast<uint32_t>(matrices.size());
  matrices.push_back(world);
  return world;
}

MeshBatcher::Bucket& MeshBatcher::BucketFor(const Mesh& mesh, const std::shared_ptr<const Mesh>& owner,
                                              bool transparent, bool lit) {
  Bucket* bucket = nullptr;
  for (Bucket& b : buckets)
    if (b.key.mesh == &mesh && b.key.transparent == transparent && b.key.lit == lit) {
      bucket = &b;
      break;
    }
  // A known mesh keeps its bucket; a new one, or another mesh now at a freed one's address, or
  // an edited one, gets its bounds measured.
  const bool known =
      bucket && bucket->version == mesh.version && (!owner || bucket->key.owner.lock() == owner);
  if (known) return *bucket;
  // A stale match is measured again in place rather than joined by a second bucket. Adding a
  // bucket can move the others, so a returned reference holds only until the next call.
  if (!bucket) bucket = &buckets.emplace_back();
  bucket->key.mesh = &mesh;
  bucket->key.owner = owner;
  bucket->key.transparent = transparent;
  bucket->key.lit = lit;
  bucket->version = mesh.version;
  const Vector3 low = mesh.BoundsMin(), high = mesh.BoundsMax();
  const Vector3 centre = (low + high) * 0.5f;
  bucket->centre[0] = centre.x;
  bucket->centre[1] = centre.y;
  bucket->centre[2] = centre.z;
  // Half the box's diagonal: a box of 2 by 4 by 4 has a radius of 3.
  bucket->boundsRadius = ((high - low) * 0.5f).Magnitude();
  return *bucket;
}

void MeshBatcher::Collect(const Matrix4x4& viewProjection, const Matrix4x4& view, bool cull,
                          std::vector<MeshBatch>& batches, std::vector<MeshInstance>& instances) {
  for (Bucket& b : buckets) {
    b.items.clear();
    b.depths.clear();
  }
  const Frustum frustum(viewProjection);
  worlds.BeginPass();

  MeshRenderer::ActiveRenderers().ForEach([&](const MeshRenderer& renderer) {
    if (renderer.IsPendingRemoval() || renderer.color.a <= 0.0f) return;
    const Mesh& mesh = renderer.DrawnMesh();
    if (mesh.triangles.empty()) return;
    const bool transparent = renderer.color.a < 1.0f;
    Bucket& bucket = BucketFor(mesh, renderer.mesh, transparent, renderer.lit);

    const Matrix4x4 world = worlds.Of(renderer.GetNode());
    const Vector3 centre = world.MultiplyPoint3x4({bucket.centre[0], bucket.centre[1], bucket.centre[2]});
    if (cull) {
      // The longest column gives the largest axis scale: scales of 1, 3 and 2 turn a radius of 3
      // into 9, so the sphere still covers a mesh stretched along one axis.
      float scale = 0.0f;
      for (int c = 0; c < 3; ++c)
        scale = std::max(scale, Vector3(world(0, c), world(1, c), world(2, c)).Magnitude());
      if (frustum.Outside(centre, bucket.boundsRadius * scale)) return;
    }
    MeshInstance& instance = bucket.items.emplace_back();
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 4; ++col) instance.rows[row * 4 + col] = world(row, col);
    const Color c = renderer.color;
    instance.color[0] = c.r;
    instance.color[1] = c.g;
    instance.color[2] = c.b;
    instance.color[3] = c.a;
    // Pushed once per item, so depths and items share their indices, which the sort below relies
    // on.
    if (transparent) bucket.depths.push_back(view.MultiplyPoint3x4(centre).z);
  });

  batches.clear();
  instances.clear();
  for (bool transparentPass : {false, true}) {
    for (Bucket& b : buckets) {
      if (b.key.transparent != transparentPass || b.items.empty()) continue;
      MeshBatch batch = b.key;
      // Each batch is a run of the instance list: buckets of 3 and 2 items give first 0 with count
      // 3, then first 3 with count 2.
      batch.first = static_cast<uint32_t>(instances.size());
      batch.count = static_cast<uint32_t>(b.items.size());
      if (transparentPass) {
        // Far to near, so nearer glass blends over farther glass.
        order.resize(b.items.size());
        std::iota(order.begin(), order.end(), 0u);
        // Sorts indices so that items and depths stay paired; depths of 3, 8 and 5 give the order
        // 1, 2, 0.
        std::sort(order.begin(), order.end(),
                  [&](uint32_t x, uint32_t y) { return b.depths[x] > b.depths[y]; });
        for (uint32_t i : order) instances.push_back(b.items[i]);
      } else {
        instances.insert(instances.end(), b.items.begin(), b.items.end());
      }
      batches.push_back(batch);
    }
  }
}

}  // namespace Engine
