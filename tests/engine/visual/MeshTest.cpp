// The primitives are closed where they should be, face outward and have the documented sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "engine/visual/Mesh.h"

namespace {

using Engine::Mesh;
using Engine::PrimitiveType;
using Engine::Vector3;

// What a primitive must measure, as the corners of its bounding box in its own space, and whether
// its surface encloses a volume. The closed flag decides two things below: which way counts as
// outward for a triangle, and whether the open-edge test applies.
struct Case {
  PrimitiveType type;
  Vector3 min, max;
  bool closed;
};

const Case Cases[] = {
    {PrimitiveType::Cube, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {PrimitiveType::Plane, {-5, 0, -5}, {5, 0, 5}, false},
    {PrimitiveType::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {PrimitiveType::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
    {PrimitiveType::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
};

// Positions rounded so that corners split for their normals count as one point.
std::tuple<long, long, long> Key(Vector3 p) {
  // The grid is 0.0001 units: 0.5 and 0.50001 both become 5000, so rounding noise does not split a
  // corner into two points.
  return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

TEST(Mesh, PrimitivesHaveTheirSizeAndConsistentData) {
  for (const Case& c : Cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    const Mesh& mesh = Mesh::Primitive(c.type);
    ASSERT_GT(mesh.TriangleCount(), 0);
    // Normals run parallel to the vertices; the facing test reads both with the same index.
    ASSERT_EQ(mesh.normals.size(), mesh.vertices.size());
    for (int i : mesh.triangles) ASSERT_TRUE(i >= 0 && i < mesh.VertexCount());
    const Vector3 low = mesh.BoundsMin(), high = mesh.BoundsMax();
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(low[axis], c.min[axis], 1e-4f);
      EXPECT_NEAR(high[axis], c.max[axis], 1e-4f);
    }
    for (const Vector3& n : mesh.normals) EXPECT_NEAR(n.Magnitude(), 1.0f, 1e-4f);
  }
}

TEST(Mesh, FrontFacesPointOutAndAgreeWithTheNormals) {
  for (const Case& c : Cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    const Mesh& mesh = Mesh::Primitive(c.type);
    const Vector3 centre = (mesh.BoundsMin() + mesh.BoundsMax()) * 0.5f;
    for (int t = 0; t < mesh.TriangleCount(); ++t) {
      const int ia = mesh.triangles[3 * t], ib = mesh.triangles[3 * t + 1], ic = mesh.triangles[3 * t + 2];
      const Vector3 a = mesh.vertices[ia], b = mesh.vertices[ib], c3 = mesh.vertices[ic];
      // The order of the corners sets the direction: a (0,0,0), b (0,0,1), c (1,0,0) gives
      // (0,1,0), a triangle facing up. The length is twice the triangle's area, so zero means that
      // it has collapsed.
      const Vector3 face = Vector3::Cross(b - a, c3 - a);
      ASSERT_GT(face.Magnitude(), 1e-7f) << "degenerate triangle " << t;
      // From the centre of the box to the centroid is a valid outward direction because the closed
      // shapes are convex. The plane has no inside, and its centroids lie level with its centre,
      // so the dot product would be 0; up is used instead.
      const Vector3 outward = c.closed ? (a + b + c3) / 3.0f - centre : Vector3::Up();
      EXPECT_GT(Vector3::Dot(face, outward), 0.0f) << "triangle " << t;
      for (int i : {ia, ib, ic})
        EXPECT_GT(Vector3::Dot(face.Normalized(), mesh.normals[i]), 0.0f) << "triangle " << t;
    }
  }
}

TEST(Mesh, ClosedPrimitivesHaveNoOpenEdges) {
  for (const Case& c : Cases) {
    if (!c.closed) continue;
    SCOPED_TRACE(static_cast<int>(c.type));
    const Mesh& mesh = Mesh::Primitive(c.type);
    // Every directed edge is matched by the same edge the other way round.
    std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> edges;
    for (int t = 0; t < mesh.TriangleCount(); ++t)
      for (int e = 0; e < 3; ++e) {
        const auto from = Key(mesh.vertices[mesh.triangles[3 * t + e]]);
        // The remainder wraps the last corner to the first, so the edges are 0 to 1, 1 to 2 and 2
        // to 0.
        const auto to = Key(mesh.vertices[mesh.triangles[3 * t + (e + 1) % 3]]);
        ++edges[{from, to}];
      }
    for (const auto& [edge, count] : edges) {
      // A directed edge used twice means a doubled triangle or a neighbour wound the wrong way; a
      // missing reverse means a hole.
      EXPECT_EQ(count, 1);
      const auto reverse = edges.find({edge.second, edge.first});
      EXPECT_TRUE(reverse != edges.end() && reverse->second == count);
    }
  }
}

}  // namespace
