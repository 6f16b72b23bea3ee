#pragma once
// Which cells of the sea's grid the ground hides. The sea is drawn after the opaque meshes, and
// where the island lies in front of it every sea pixel fails the depth test; on a software
// renderer each still costs its triangle's set-up and a depth read, and the island hides over half
// of the sea in a level. Cells that are surely hidden are left out of the draw; what remains is
// drawn as before, so the picture does not change.
//
// A cell is left out when its on-screen part, widened by a margin of pixels, lies inside the
// union of the occluders' screen triangles. Occluders are triangles of opaque mesh instances
// drawn before the sea that lie wholly above the sea and below the eye (so along every ray
// through them they are in front of the sea) and face the camera (culled otherwise); of those,
// only the ones that face up in the world and cover a few hundred pixels are worth their cost
// (leaving any out only leaves more of the sea drawn). The union is known without rasterising it: its outline is made of the edges no
// other occluder triangle shares in the opposite direction, so a cell that no such edge comes
// near and whose middle lies in an occluder is inside it. Triangles share an edge only when its
// end points are the same bits in the world, as the GPU computes them: within one instance, or
// between instances whose rotation and scale are exact (entries -1, 0 or 1), where the world
// position is the mesh position plus the translation, one rounding on the CPU and the GPU alike.
//
// The frame's buffers are kept between frames, so steady frames allocate nothing.
#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/FramePacket.h"
#include "engine/visual/Matrix4x4.h"
#include "engine/visual/Mesh.h"

namespace Engine::Frontend {

class WaterOcclusion {
 public:
  // Pixels of margin around each cell: the CPU's projection and the GPU's differ by far less.
  static constexpr float MarginPixels = 1.5f;

  // Starts a frame: the camera's view-projection and eye, the framebuffer's size in pixels, and
  // the height of the sea the occluders are to hide.
  void Begin(const Matrix4x4& viewProjection, Vector3 eye, int pixelWidth, int pixelHeight, float seaHeight);
  // Adds the triangles of one opaque instance (the rows of its affine world matrix, as
  // MeshInstance holds them) that can hide the sea.
  void AddInstance(const Mesh& mesh, const float rows[12]);
  // Appends to `indices` the triangles (six indices a cell, as the grid's index buffer orders
  // them: row by row) of the grid's cells that may show, for a grid of `water` laid out as
  // WaterGridLayout says; returns how many cells were left out.
  int AppendVisibleCells(const WaterDraw& water, std::vector<uint32_t>& indices);

  // The occluders' outline edges and triangles of the frame (for tests).
  size_t OutlineEdgeCount() const { return outline.size(); }
  size_t OccluderCount() const { return triangles.size(); }

 private:
  struct Key {
    uint32_t space;  // 0: exact world positions; else the instance's number
    uint32_t x, y, z;
    bool operator==(const Key&) const = default;
  };
  struct Edge {
    Key from, to;
    Vector2 a, b;  // on screen, pixels, y up
  };
  struct Triangle {
    Vector2 a, b, c;
  };
  struct Segment {
    Vector2 a, b;
  };

  bool Project(Vector3 world, Vector2& screen) const;
  void BuildOutline();
  bool CellHidden(const Vector2 corners[4]) const;
  template <typename Visit>
  void ForBuckets(float minX, float minY, float maxX, float maxY, Visit visit) const;

  Matrix4x4 viewProjection;
  Vector3 eye;
  float width = 0, height = 0, sea = 0;
  uint32_t instances = 0;
  bool outlineBuilt = false;
  std::vector<Edge> edges;           // every occluder triangle's edges, in its winding
  std::vector<int32_t> edgeTable;    // open addressing over `edges`, by end points
  std::vector<Triangle> triangles;
  std::vector<Segment> outline;
  Vector2 occludedMin, occludedMax;  // the occluders' bounds on screen
  // A coarse grid over the screen: which outline edges and triangles reach each bucket.
  static constexpr float BucketPixels = 64.0f;
  int bucketsX = 0, bucketsY = 0;
  std::vector<uint32_t> outlineStart, outlineItems;
  std::vector<uint32_t> triangleStart, triangleItems;
  std::vector<uint32_t> bucketCursor;  // scratch: filling the buckets
  std::vector<Vector3> world;        // scratch: an instance's world positions
  std::vector<Vector2> screen;       // scratch: and on screen
  std::vector<uint8_t> projected;    // scratch: whether each projected
  std::vector<uint32_t> seen;        // scratch: the instance that last worked each out
  uint32_t stamp = 0;
  std::vector<float> gridX, gridZ;   // scratch: the grid's lines in the world
};

}  // namespace Engine::Frontend
