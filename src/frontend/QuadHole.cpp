#include "frontend/QuadHole.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Engine::Frontend {
namespace {

// Sides of the polygon left out; a multiple of 4 so that a vertex lies on each axis.
constexpr int HoleSides = 16;
// Smaller holes are not worth the triangles.
constexpr float SmallestHole = 0.3f;

}  // namespace

ClearMiddle FindClearMiddle(const unsigned char* rgba, int width, int height) {
  ClearMiddle middle{.radius = 0, .width = width, .height = height};
  if (width <= 0 || height <= 0) return middle;
  float nearest = 4.0f;  // squared; the corners are at sqrt(2)
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 + 3] == 0) continue;
      // The texel's square in half sizes, and its point nearest the middle.
      const float x0 = 2.0f * static_cast<float>(x) / static_cast<float>(width) - 1.0f;
      const float x1 = 2.0f * static_cast<float>(x + 1) / static_cast<float>(width) - 1.0f;
      const float y0 = 2.0f * static_cast<float>(y) / static_cast<float>(height) - 1.0f;
      const float y1 = 2.0f * static_cast<float>(y + 1) / static_cast<float>(height) - 1.0f;
      const float dx = x0 > 0 ? x0 : (x1 < 0 ? -x1 : 0.0f);
      const float dy = y0 > 0 ? y0 : (y1 < 0 ? -y1 : 0.0f);
      nearest = std::min(nearest, dx * dx + dy * dy);
    }
  middle.radius = std::min(std::sqrt(nearest), 1.0f);
  return middle;
}

void AppendQuad(const WorldQuad& quad, const ClearMiddle& middle, float pixelsPerHalfSize, std::vector<float>& vertices,
                std::vector<uint32_t>& indices) {
  const auto first = static_cast<uint32_t>(vertices.size() / QuadVertexFloats);
  const auto vertex = [&](Vector3 p, Vector2 uv) {
    vertices.insert(vertices.end(), {p.x, p.y, p.z, uv.x, uv.y, quad.color.r, quad.color.g, quad.color.b, quad.color.a});
  };
  // Corners: bottom-left, top-left, top-right, bottom-right.
  const Vector2 uv[4] = {{quad.uvMin.x, quad.uvMax.y}, quad.uvMin, {quad.uvMax.x, quad.uvMin.y}, quad.uvMax};
  const bool wholePicture = quad.uvMin == Vector2(0, 0) && quad.uvMax == Vector2(1, 1);
  float hole = 0.0f;
  if (wholePicture && middle.width > 0 && middle.height > 0 && pixelsPerHalfSize > 0.0f) {
    const float texelsPerPixel = static_cast<float>(std::max(middle.width, middle.height)) * 0.5f / pixelsPerHalfSize;
    const float marginTexels = 4.0f * std::max(1.0f, texelsPerPixel);
    hole = middle.radius - marginTexels * 2.0f / static_cast<float>(std::min(middle.width, middle.height));
  }
  if (hole < SmallestHole) {
    for (int c = 0; c < 4; ++c) vertex(quad.corners[c], uv[c]);
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    return;
  }
  // The square as a plane: its middle and the steps to its right and top edges.
  const Vector3 centre = (quad.corners[0] + quad.corners[2]) * 0.5f;
  const Vector3 right = (quad.corners[3] - quad.corners[0]) * 0.5f;
  const Vector3 up = (quad.corners[1] - quad.corners[0]) * 0.5f;
  const auto at = [&](float a, float b) {
    vertex(centre + right * a + up * b, {0.5f + 0.5f * a, 0.5f - 0.5f * b});
  };
  // Corners first, counter-clockwise from the top right: (1, 1), (-1, 1), (-1, -1), (1, -1).
  at(1, 1);
  at(-1, 1);
  at(-1, -1);
  at(1, -1);
  // The hole's vertices on its circle, counter-clockwise from the right axis.
  for (int i = 0; i < HoleSides; ++i) {
    const float angle = 2.0f * 3.14159265358979f * static_cast<float>(i) / static_cast<float>(HoleSides);
    at(hole * std::cos(angle), hole * std::sin(angle));
  }
  const auto ring = [&](int i) { return first + 4 + static_cast<uint32_t>(i % HoleSides); };
  for (int q = 0; q < 4; ++q) {
    const uint32_t corner = first + static_cast<uint32_t>(q), next = first + static_cast<uint32_t>((q + 1) % 4);
    // The hole's edges of this quarter fan out to its corner...
    for (int i = q * HoleSides / 4; i < (q + 1) * HoleSides / 4; ++i) indices.insert(indices.end(), {corner, ring(i), ring(i + 1)});
    // ...and the strip along the edge between this corner and the next closes on the axis.
    indices.insert(indices.end(), {corner, ring((q + 1) * HoleSides / 4), next});
  }
}

}  // namespace Engine::Frontend
