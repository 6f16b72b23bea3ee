/*
 * Finds the rectangle of a picture that holds its non-clear texels, and shrinks a textured quad to
 * it. FindOpaqueBounds scans the alpha channel once; TrimClearBorder takes that result, works out
 * how texture coordinates map to the screen, and moves the quad's corners inward along that map.
 */
#include "frontend/SpriteTrim.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Engine::Frontend {

OpaqueBounds FindOpaqueBounds(const unsigned char* rgba, int width, int height) {
  int minX = width, minY = height, maxX = -1, maxY = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 + 3] != 0) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
  // The size is set even for an all-clear picture, whose bounds stay 0..1 and so are never
  // trimmed.
  OpaqueBounds bounds{.width = width, .height = height};
  if (maxX < 0) return bounds;  // all clear: left whole, it draws nothing either way
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  bounds.uMin = static_cast<float>(minX) / w;
  // The + 1 takes the far edge of the last texel: columns 16 to 47 of 64 give 0.25 to 0.75.
  bounds.uMax = static_cast<float>(maxX + 1) / w;
  bounds.vMin = static_cast<float>(minY) / h;
  bounds.vMax = static_cast<float>(maxY + 1) / h;
  return bounds;
}

bool TrimClearBorder(const UiVertex* in, const OpaqueBounds& opaque, UiVertex* out) {
  // Bounds of a name without a picture have size 0, which the texel sizes below would divide by.
  if (opaque.width <= 0 || opaque.height <= 0) return false;
  if (opaque.uMin <= 0.0f && opaque.vMin <= 0.0f && opaque.uMax >= 1.0f && opaque.vMax >= 1.0f) return false;
  // Moving corners would shift a colour gradient, so only a single colour is accepted.
  for (int i = 1; i < 4; ++i)
    if (!(in[i].color == in[0].color)) return false;
  // The affine map from texture coordinates to the screen, from corners 0, 1 and 3.
  const Vector2 du1 = in[1].uv - in[0].uv, du3 = in[3].uv - in[0].uv;
  const float det = du1.x * du3.y - du1.y * du3.x;
  // The texture corners lie on one line, so the map cannot be solved.
  if (std::fabs(det) < 1e-12f) return false;
  const Vector2 dp1 = in[1].position - in[0].position, dp3 = in[3].position - in[0].position;
  // The screen step of one unit of u, and of v.
  const Vector2 perU = (dp1 * du3.y - dp3 * du1.y) / det;
  const Vector2 perV = (dp3 * du1.x - dp1 * du3.x) / det;
  const auto map = [&](Vector2 uv) {
    return in[0].position + perU * (uv.x - in[0].uv.x) + perV * (uv.y - in[0].uv.y);
  };
  if (Vector2::Distance(map(in[2].uv), in[2].position) > 0.25f) return false;  // not a parallelogram
  float uMin = in[0].uv.x, uMax = uMin, vMin = in[0].uv.y, vMax = vMin;
  for (int i = 1; i < 4; ++i) {
    uMin = std::min(uMin, in[i].uv.x);
    uMax = std::max(uMax, in[i].uv.x);
    vMin = std::min(vMin, in[i].uv.y);
    vMax = std::max(vMax, in[i].uv.y);
  }
  const float pixelsPerU = perU.Magnitude(), pixelsPerV = perV.Magnitude();
  if (!(pixelsPerU > 0.0f) || !(pixelsPerV > 0.0f)) return false;
  const float texelU = 1.0f / static_cast<float>(opaque.width), texelV = 1.0f / static_cast<float>(opaque.height);
  // A 64-texel picture drawn 128 pixels wide gets 2/64 = 0.03125 on each side; drawn 32 pixels
  // wide it gets 2/32 = 0.0625.
  const float marginU = 2.0f * std::max(texelU, 1.0f / pixelsPerU);
  const float marginV = 2.0f * std::max(texelV, 1.0f / pixelsPerV);
  const float keptUMin = std::max(uMin, opaque.uMin - marginU), keptUMax = std::min(uMax, opaque.uMax + marginU);
  const float keptVMin = std::max(vMin, opaque.vMin - marginV), keptVMax = std::min(vMax, opaque.vMax + marginV);
  // The shape shows only clear texels or a sliver; it is left as it is.
  if (!(keptUMin < keptUMax) || !(keptVMin < keptVMax)) return false;
  if (keptUMin <= uMin && keptUMax >= uMax && keptVMin <= vMin && keptVMax >= vMax) return false;  // nothing to cut
  for (int i = 0; i < 4; ++i) {
    out[i] = in[i];
    // Each corner goes to the kept edge on its own side, so flipped or rotated quads keep their
    // corner order.
    out[i].uv.x = in[i].uv.x - uMin < uMax - in[i].uv.x ? keptUMin : keptUMax;
    out[i].uv.y = in[i].uv.y - vMin < vMax - in[i].uv.y ? keptVMin : keptVMax;
    out[i].position = map(out[i].uv);
  }
  return true;
}

}  // namespace Engine::Frontend
