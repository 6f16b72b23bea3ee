/*
 * Checks how meshes and their instances are flattened into one vertex stream and one index list.
 * The helpers make floats that count up from a known start, so an expected number tells both which
 * input it came from and its place in that input. The tests append batches, call EndOpaque where
 * the opaque ones stop, and then read back the counts and the raw floats.
 */
#include "frontend/MergedMeshes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::MeshInstance;
using Engine::Frontend::MergedMeshes;

constexpr int M = MergedMeshes::MeshVertexFloats;
constexpr int V = MergedMeshes::VertexFloats;

// A mesh of `vertices` vertices whose floats count up from `start`, and its triangles' indices.
std::vector<float> MeshVertices(int vertices, float start) {
  std::vector<float> data(static_cast<size_t>(vertices * M));
  for (size_t i = 0; i < data.size(); ++i) data[i] = start + static_cast<float>(i);
  return data;
}

// The colour counts down below zero while the rows count up, so the two cannot be mistaken for
// each other: tag 20 gives rows 20 to 31 and colour -20 to -23.
MeshInstance Instance(float tag) {
  MeshInstance instance{};
  for (int i = 0; i < 12; ++i) instance.rows[i] = tag + static_cast<float>(i);
  for (int i = 0; i < 4; ++i) instance.color[i] = -tag - static_cast<float>(i);
  return instance;
}

TEST(MergedMeshes, EachInstanceIsACopyOfItsMeshWithItsOwnRowsColourAndLighting) {
  const std::vector<float> triangle = MeshVertices(3, 0), quad = MeshVertices(4, 100);
  const std::vector<uint32_t> triangleIndices{0, 1, 2}, quadIndices{0, 1, 2, 0, 2, 3};
  const std::vector<MeshInstance> instances{Instance(10), Instance(20), Instance(30)};
  MergedMeshes merged;
  merged.Append(triangle, triangleIndices, std::span(instances).first(2), true);
  merged.EndOpaque();
  merged.Append(quad, quadIndices, std::span(instances).subspan(2), false);

  // Two triangles, then the glass quad; each copy's indices point at its own vertices.
  EXPECT_EQ(merged.Instances(), 3);
  EXPECT_EQ(merged.OpaqueIndexCount(), 6u);
  // Indices are shifted by the vertices already in the stream: the triangles take 0 to 5, so the
  // quad's 0 2 3 becomes 6 8 9.
  EXPECT_EQ(merged.Indices(), (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 6, 8, 9}));
  ASSERT_EQ(merged.Vertices().size(), static_cast<size_t>(10 * V));
  const auto vertex = [&](int i) { return merged.Vertices().data() + i * V; };
  // The second triangle's last vertex: the mesh's own floats, then instance 20's.
  EXPECT_EQ(vertex(5)[0], 2.0f * M);
  // Vertex 5 is vertex 2 of the second copy, so its mesh floats run from 2M to 3M - 1.
  EXPECT_EQ(vertex(5)[M - 1], 3.0f * M - 1);
  EXPECT_EQ(vertex(5)[M], 20.0f);
  EXPECT_EQ(vertex(5)[M + 11], 31.0f);
  EXPECT_EQ(vertex(5)[M + 12], -20.0f);
  EXPECT_EQ(vertex(5)[M + 15], -23.0f);
  EXPECT_EQ(vertex(5)[V - 1], 1.0f);
  // The quad is not lit.
  EXPECT_EQ(vertex(6)[0], 100.0f);
  EXPECT_EQ(vertex(9)[M], 30.0f);
  EXPECT_EQ(vertex(9)[V - 1], 0.0f);
}

TEST(MergedMeshes, WithoutATransparentBatchEverythingIsOpaqueAndAClearedStreamStartsOver) {
  const std::vector<float> triangle = MeshVertices(3, 0);
  const std::vector<uint32_t> indices{0, 1, 2};
  const std::vector<MeshInstance> instances{Instance(1)};
  MergedMeshes merged;
  merged.Append(triangle, indices, instances, true);
  merged.Append({}, {}, instances, true);  // an empty mesh adds nothing
  EXPECT_EQ(merged.OpaqueIndexCount(), 3u);
  // The empty mesh came with an instance, which must not be counted either.
  EXPECT_EQ(merged.Instances(), 1);

  merged.Clear();
  // Ending the opaque part of an empty stream sets the boundary at zero, so the triangle appended
  // next is all transparent.
  merged.EndOpaque();
  merged.Append(triangle, indices, instances, true);
  EXPECT_EQ(merged.OpaqueIndexCount(), 0u);
  EXPECT_EQ(merged.Indices(), (std::vector<uint32_t>{0, 1, 2}));
  EXPECT_EQ(merged.Vertices().size(), static_cast<size_t>(3 * V));
}

}  // namespace
