// Merged meshes keep their parts where they were put, in their colours, facing out.
#include <gtest/gtest.h>

#include "engine/visual/MeshBuilder.h"

namespace {

using Engine::Color;
using Engine::Mesh;
using Engine::MeshBuilder;
using Engine::PrimitiveType;
using Engine::Quaternion;
using Engine::Vector3;

// Every triangle's front faces away from `centre`.
void ExpectFacingOut(const Mesh& mesh, Vector3 centre) {
  // Each run of three indices is one triangle. The cross product of two edges gives the side its
  // corner order faces, and its dot product with the line from centre to the triangle's middle is
  // positive when that side is outward. This only suits shapes that bulge away from centre, so a
  // mesh of two separate parts cannot be checked in one call.
  for (int t = 0; t < mesh.TriangleCount(); ++t) {
    const Vector3 a = mesh.vertices[mesh.triangles[3 * t]], b = mesh.vertices[mesh.triangles[3 * t + 1]],
                  c = mesh.vertices[mesh.triangles[3 * t + 2]];
    const Vector3 face = Vector3::Cross(b - a, c - a);
    EXPECT_GT(Vector3::Dot(face, (a + b + c) / 3.0f - centre), 0.0f) << t;
    // The stored normal must agree with the corner order as well, or lighting and visible side
    // would contradict each other.
    EXPECT_GT(Vector3::Dot(face, mesh.normals[mesh.triangles[3 * t]]), 0.0f) << t;
  }
}

TEST(MeshBuilder, PartsKeepTheirPlaceColourAndOutsideFaces) {
  const Color red = Color::Red(), tint(0.5f, 0.5f, 0.5f, 1.0f);
  Mesh inner = Mesh::Create(PrimitiveType::Cube);
  inner.colors.assign(inner.vertices.size(), tint);  // a part with colours of its own
  const Mesh mesh =
      MeshBuilder()
          .Add(PrimitiveType::Cube, {10, 0, 0}, {2, 4, 2}, red, Quaternion::AngleAxis(90, Vector3::Up()))
          .Add(inner, Engine::Matrix4x4::Translate({-10, 0, 0}), red)
          .Build();
  // Two cubes of 24 vertices each: every face has its own four corners, so normals can differ at
  // shared edges.
  ASSERT_EQ(mesh.VertexCount(), 48);
  ASSERT_EQ(mesh.colors.size(), mesh.normals.size());
  const Vector3 low = mesh.BoundsMin(), high = mesh.BoundsMax();
  for (int axis = 0; axis < 3; ++axis) {
    // The low x comes from the unit cube at -10, reaching -10.5; the high x is 10 + 1 from the
    // scaled cube. The quarter turn swaps its equal x and z sizes and leaves the bounds alone.
    EXPECT_NEAR(low[axis], Vector3(-10.5f, -2, -1)[axis], 1e-5f);
    EXPECT_NEAR(high[axis], Vector3(11, 2, 1)[axis], 1e-5f);
  }
  EXPECT_EQ(mesh.colors.front(), red);
  // Parts are appended in the order added, so the last vertex belongs to the second cube, whose
  // own colour is multiplied by the one passed in.
  EXPECT_EQ(mesh.colors.back(), red * tint);
  for (const Vector3& n : mesh.normals) EXPECT_NEAR(n.Magnitude(), 1.0f, 1e-5f);
  Mesh first, second;
  // Cuts out the first cube: 24 vertices and 36 indices for its 12 triangles. As it was added
  // first, its indices already start at 0 and need no shift.
  first.vertices.assign(mesh.vertices.begin(), mesh.vertices.begin() + 24);
  first.normals.assign(mesh.normals.begin(), mesh.normals.begin() + 24);
  first.triangles.assign(mesh.triangles.begin(), mesh.triangles.begin() + 36);
  ExpectFacingOut(first, {10, 0, 0});
}

TEST(MeshBuilder, AMirroringTransformDoesNotTurnFacesInsideOut) {
  const Mesh mesh =
      MeshBuilder()
          .Add(Mesh::Primitive(PrimitiveType::Sphere), Engine::Matrix4x4::Scale({-1, 1, 1}), Color::White())
          .Build();
  // A scale of -1 on one axis reverses the corner order of each triangle, so the builder has to
  // turn them back.
  ExpectFacingOut(mesh, {});
}

TEST(MeshBuilder, QuadsAndTrianglesFaceTheWayAskedWhateverTheCornerOrder) {
  const Vector3 up = Vector3::Up();
  for (bool reversed : {false, true}) {
    MeshBuilder b;
    if (reversed) {
      b.Quad({0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {0, 0, 0}, Color::White(), up);
      b.Triangle({0, 1, 0}, {0, 1, 1}, {1, 1, 0}, Color::White(), up);
    } else {
      // Taken as listed, the first three corners give a cross product with y = -1, facing down, so
      // the builder must reverse them to honour up. The reversed listing above already faces up.
      b.Quad({0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, Color::White(), up);
      b.Triangle({0, 1, 0}, {1, 1, 0}, {0, 1, 1}, Color::White(), up);
    }
    const Mesh mesh = b.Build();
    // Two triangles from the quad and one from the single triangle; the loop below relies on this
    // count.
    ASSERT_EQ(mesh.TriangleCount(), 3);
    for (int t = 0; t < 3; ++t) {
      const Vector3 a = mesh.vertices[mesh.triangles[3 * t]], p = mesh.vertices[mesh.triangles[3 * t + 1]],
                    c = mesh.vertices[mesh.triangles[3 * t + 2]];
      EXPECT_GT(Vector3::Cross(p - a, c - a).y, 0.0f);
      EXPECT_EQ(mesh.normals[mesh.triangles[3 * t]], up);
    }
  }
}

}  // namespace
