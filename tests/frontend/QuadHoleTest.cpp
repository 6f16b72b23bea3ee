/*
 * Checks how a quad is drawn with a hole where the middle of its picture is clear. FindClearMiddle
 * measures the clear radius in half sizes of the picture; AppendQuad takes that with a drawn size
 * in pixels and writes either a square with a polygon left out or the whole square, 4 vertices and
 * 6 indices. The geometry tests make up their own ClearMiddle, so they do not depend on the
 * measuring.
 */
#include "frontend/QuadHole.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Engine::Vector2;
using Engine::Vector3;
using Engine::WorldQuad;
using Engine::Frontend::AppendQuad;
using Engine::Frontend::ClearMiddle;
using Engine::Frontend::FindClearMiddle;
using Engine::Frontend::QuadVertexFloats;

// A picture of `side` texels whose alpha is 255 from `inner` to `outer` half sizes from its middle.
std::vector<unsigned char> Ring(int side, float inner, float outer) {
  std::vector<unsigned char> rgba(static_cast<size_t>(side * side) * 4, 255);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      // Texel centres are mapped to -1 to 1 across the picture: with a side of 256, x = 0 gives
      // -0.996.
      const float dx = (x + 0.5f) / side * 2 - 1, dy = (y + 0.5f) / side * 2 - 1;
      const float r = std::sqrt(dx * dx + dy * dy);
      rgba[static_cast<size_t>(y * side + x) * 4 + 3] = r >= inner && r <= outer ? 255 : 0;
    }
  return rgba;
}

// A quad lying flat, 2 units across, at the origin.
WorldQuad Flat() {
  WorldQuad quad;
  // By the texture formula the ring test checks, the corners take (0, 1), (0, 0), (1, 0) and (1,
  // 1) in this order.
  quad.corners[0] = {-1, 0, -1};
  quad.corners[1] = {-1, 0, 1};
  quad.corners[2] = {1, 0, 1};
  quad.corners[3] = {1, 0, -1};
  return quad;
}

double TriangleArea(Vector2 a, Vector2 b, Vector2 c) {
  // The area has no sign, so overlapping triangles add up and show in the total whichever way they
  // wind.
  return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
}

TEST(QuadHole, TheClearMiddleIsTheNearestReachOfATexelThatIsNotClear) {
  const auto ring = Ring(256, 0.8f, 0.96f);
  const ClearMiddle middle = FindClearMiddle(ring.data(), 256, 256);
  EXPECT_NEAR(middle.radius, 0.8f, 2.0f / 256) << "within a texel of the ring's inside";
  // The nearest texel centres lie about 0.022 from the middle, but those texels touch it, so the
  // radius is exactly 0.
  EXPECT_EQ(FindClearMiddle(Ring(64, 0.0f, 1.0f).data(), 64, 64).radius, 0.0f) << "a filled disc";
}

TEST(QuadHole, ARingLeavesOutAPolygonInsideItsClearMiddleAndCoversTheRestOfTheSquare) {
  const ClearMiddle middle{.radius = 0.8f, .width = 256, .height = 256};
  std::vector<float> vertices;
  std::vector<uint32_t> indices;
  AppendQuad(Flat(), middle, 240.0f, vertices, indices);  // drawn at about its size
  ASSERT_GT(indices.size(), 6u) << "a hole was cut";
  const size_t count = vertices.size() / QuadVertexFloats;
  double area = 0;
  for (size_t t = 0; t < indices.size(); t += 3) {
    Vector2 p[3];
    for (int k = 0; k < 3; ++k) {
      // A vertex starts with its position, x y z, followed by its texture coordinates in floats 3
      // and 4.
      const float* v = &vertices[indices[t + k] * QuadVertexFloats];
      p[k] = {v[0], v[2]};
    }
    area += TriangleArea(p[0], p[1], p[2]);
  }
  double hole = 0;
  for (size_t i = 0; i < count; ++i) {
    const float* v = &vertices[i * QuadVertexFloats];
    // Texture coordinates follow the position as on the whole square (v runs down the picture).
    EXPECT_NEAR(v[3], 0.5f + 0.5f * v[0], 1e-5f);
    EXPECT_NEAR(v[4], 0.5f - 0.5f * v[2], 1e-5f);
    const float r = std::sqrt(v[0] * v[0] + v[2] * v[2]);
    // Vertices on the square's edge are at least 1 from the middle, so a nearer one belongs to the
    // hole.
    if (r < 1.0f) {
      EXPECT_LE(r, 0.8f - 4.0f * 2 / 256 + 1e-5f) << "four texels of margin";
      hole = r;
    }
  }
  // A regular polygon of 16 corners is 16 triangles of half r squared times the sine of 22.5
  // degrees. At the largest radius allowed, 0.769, that is about 1.81, which leaves 2.19 of the
  // square's 4, under the limit of 2.6.
  const double polygon = 0.5 * 16 * hole * hole * std::sin(2 * 3.14159265358979 / 16);
  EXPECT_NEAR(area, 4.0 - polygon, 1e-4) << "no overlap and no gap";
  EXPECT_LT(area, 4.0 * 0.65) << "the hole is worth it";
}

TEST(QuadHole, SmallPartsOfAPictureFilledMiddlesAndRingsFarAwayDrawTheWholeSquare) {
  const ClearMiddle ring{.radius = 0.8f, .width = 256, .height = 256};
  const auto whole = [](const WorldQuad& quad, const ClearMiddle& middle, float pixels) {
    std::vector<float> vertices;
    std::vector<uint32_t> indices;
    AppendQuad(quad, middle, pixels, vertices, indices);
    return indices.size() == 6 && vertices.size() == 4 * QuadVertexFloats;
  };
  EXPECT_TRUE(whole(Flat(), ClearMiddle{.radius = 0.0f, .width = 64, .height = 64}, 240.0f)) << "a filled disc";
  WorldQuad part = Flat();
  // This quad shows one quarter of the picture, so the picture's middle falls on its corner and
  // not at its centre.
  part.uvMax = {0.5f, 0.5f};
  EXPECT_TRUE(whole(part, ring, 240.0f)) << "a part of the picture";
  EXPECT_TRUE(whole(Flat(), ring, 0.0f)) << "behind the camera";
  // 12 pixels for 128 texels: 10.7 texels a pixel, a margin of 43 texels leaves a hole of 0.47.
  EXPECT_FALSE(whole(Flat(), ring, 12.0f));
  // 6 pixels: a margin of 85 texels, no hole worth cutting.
  EXPECT_TRUE(whole(Flat(), ring, 6.0f));
}

}  // namespace
