#include "frontend/WaterOcclusion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace Engine::Frontend {
namespace {

// How far above the sea an occluder must lie: ground at the sea's own height (the foam line)
// wins against the sea only through the polygon offset, which is not for this test to judge.
constexpr float SeaClearance = 1e-3f;
// Up-facing: the normal within about 2.5 degrees of straight up. Walls and slopes hide little
// of the sea behind the ground, and each object's walls would add an outline to test.
constexpr float UpCosine = 0.999f;
// Occluders smaller than this on screen (square pixels) hide too little to pay their way; the
// discs of a dug hole or a hat's brim would only cut the ground's union into pieces.
constexpr float MinArea = 256.0f;

uint32_t Bits(float value) {
  value += 0.0f;  // -0 and +0 are the same point
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

float PointSegmentDistanceSquared(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 ab = b - a, ap = p - a;
  const float length = Vector2::Dot(ab, ab);
  const float t = length > 0.0f ? std::clamp(Vector2::Dot(ap, ab) / length, 0.0f, 1.0f) : 0.0f;
  const Vector2 d = ap - ab * t;
  return Vector2::Dot(d, d);
}

bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
  const float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
  const float d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
  return ((d1 > 0) != (d2 > 0) || d1 == 0 || d2 == 0) && ((d3 > 0) != (d4 > 0) || d3 == 0 || d4 == 0) &&
         !(d1 == 0 && d2 == 0 && d3 == 0 && d4 == 0 &&
           (std::max(a.x, b.x) < std::min(c.x, d.x) || std::max(c.x, d.x) < std::min(a.x, b.x) ||
            std::max(a.y, b.y) < std::min(c.y, d.y) || std::max(c.y, d.y) < std::min(a.y, b.y)));
}

// Inside (or on) a convex polygon of either winding.
bool InsideConvex(Vector2 p, const Vector2* polygon, int count) {
  bool positive = false, negative = false;
  for (int i = 0; i < count; ++i) {
    const float side = Cross(polygon[(i + 1) % count] - polygon[i], p - polygon[i]);
    positive = positive || side > 0;
    negative = negative || side < 0;
  }
  return !(positive && negative);
}

bool SegmentNearPolygon(Vector2 a, Vector2 b, const Vector2* polygon, int count, float margin) {
  if (InsideConvex(a, polygon, count) || InsideConvex(b, polygon, count)) return true;
  const float margin2 = margin * margin;
  for (int i = 0; i < count; ++i) {
    const Vector2 c = polygon[i], d = polygon[(i + 1) % count];
    if (SegmentsCross(a, b, c, d)) return true;
    if (PointSegmentDistanceSquared(a, c, d) < margin2 || PointSegmentDistanceSquared(b, c, d) < margin2 ||
        PointSegmentDistanceSquared(c, a, b) < margin2 || PointSegmentDistanceSquared(d, a, b) < margin2)
      return true;
  }
  return false;
}

// The part of a convex polygon with `coordinate` (0: x, 1: y) times `sign` at most `limit`.
int ClipAgainst(const Vector2* in, int count, int coordinate, float sign, float limit, Vector2* out) {
  int written = 0;
  for (int i = 0; i < count; ++i) {
    const Vector2 p = in[i], q = in[(i + 1) % count];
    const float dp = sign * (coordinate == 0 ? p.x : p.y) - limit;
    const float dq = sign * (coordinate == 0 ? q.x : q.y) - limit;
    if (dp <= 0) out[written++] = p;
    if ((dp < 0 && dq > 0) || (dp > 0 && dq < 0)) out[written++] = p + (q - p) * (dp / (dp - dq));
  }
  return written;
}

size_t Hash(const uint32_t* words, int count) {
  uint64_t h = 0x9e3779b97f4a7c15ull;
  for (int i = 0; i < count; ++i) {
    h ^= words[i];
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 32;
  }
  return static_cast<size_t>(h);
}

}  // namespace

void WaterOcclusion::Begin(const Matrix4x4& frameViewProjection, Vector3 frameEye, int pixelWidth, int pixelHeight,
                           float seaHeight) {
  viewProjection = frameViewProjection;
  eye = frameEye;
  width = static_cast<float>(std::max(pixelWidth, 1));
  height = static_cast<float>(std::max(pixelHeight, 1));
  sea = seaHeight;
  instances = 0;
  outlineBuilt = false;
  edges.clear();
  triangles.clear();
  outline.clear();
}

bool WaterOcclusion::Project(Vector3 point, Vector2& out) const {
  const Vector4 clip = viewProjection * Vector4(point.x, point.y, point.z, 1.0f);
  // In front of the near plane and short of the far one: not clipped in depth.
  if (!(clip.w > 1e-6f) || !(clip.z > -clip.w) || !(clip.z < clip.w)) return false;
  out = Vector2((clip.x / clip.w * 0.5f + 0.5f) * width, (clip.y / clip.w * 0.5f + 0.5f) * height);
  return std::isfinite(out.x) && std::isfinite(out.y);
}

void WaterOcclusion::AddInstance(const Mesh& mesh, const float rows[12]) {
  const size_t count = mesh.vertices.size();
  if (count == 0 || mesh.triangles.size() < 3) return;
  bool exact = true;
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      const float v = rows[row * 4 + column];
      exact = exact && (v == 0.0f || v == 1.0f || v == -1.0f);
    }
  const uint32_t space = exact ? 0 : ++instances;
  // A triangle's world normal from its mesh one: the cofactors of the matrix's 3 x 3 part.
  const Vector3 c0{rows[0], rows[4], rows[8]}, c1{rows[1], rows[5], rows[9]}, c2{rows[2], rows[6], rows[10]};
  const Vector3 n0 = Vector3::Cross(c1, c2), n1 = Vector3::Cross(c2, c0), n2 = Vector3::Cross(c0, c1);
  // World and screen positions are worked out only for the vertices of up-facing triangles.
  ++stamp;
  world.resize(count);
  screen.resize(count);
  projected.resize(count);
  seen.resize(count, 0);
  const auto at = [&](size_t i) {
    if (seen[i] != stamp) {
      seen[i] = stamp;
      const Vector3 p = mesh.vertices[i];
      world[i] = {rows[0] * p.x + rows[1] * p.y + rows[2] * p.z + rows[3],
                  rows[4] * p.x + rows[5] * p.y + rows[6] * p.z + rows[7],
                  rows[8] * p.x + rows[9] * p.y + rows[10] * p.z + rows[11]};
      projected[i] = Project(world[i], screen[i]);
    }
    return i;
  };
  const auto key = [&](size_t i) {
    const Vector3 p = exact ? world[i] : mesh.vertices[i];
    return Key{space, Bits(p.x), Bits(p.y), Bits(p.z)};
  };
  const auto index = [&](int value) { return value >= 0 && static_cast<size_t>(value) < count ? static_cast<size_t>(value) : 0u; };
  for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
    const size_t i[3] = {index(mesh.triangles[t]), index(mesh.triangles[t + 1]), index(mesh.triangles[t + 2])};
    const Vector3 pa = mesh.vertices[i[0]];
    const Vector3 local = Vector3::Cross(mesh.vertices[i[1]] - pa, mesh.vertices[i[2]] - pa);
    const Vector3 normal = n0 * local.x + n1 * local.y + n2 * local.z;
    if (!(normal.y > 0.0f) || normal.y * normal.y < UpCosine * UpCosine * normal.SqrMagnitude()) continue;
    at(i[0]);
    at(i[1]);
    at(i[2]);
    const Vector3 a = world[i[0]], b = world[i[1]], c = world[i[2]];
    const float low = std::min({a.y, b.y, c.y}), high = std::max({a.y, b.y, c.y});
    if (!(low > sea + SeaClearance) || !(high < eye.y - SeaClearance)) continue;
    if (!projected[i[0]] || !projected[i[1]] || !projected[i[2]]) continue;
    const Vector2 sa = screen[i[0]], sb = screen[i[1]], sc = screen[i[2]];
    // Front faces turn clockwise in window coordinates (y up); back faces are culled.
    if (!(Cross(sb - sa, sc - sa) < -2.0f * MinArea)) continue;
    triangles.push_back({sa, sb, sc});
    const Key ka = key(i[0]), kb = key(i[1]), kc = key(i[2]);
    edges.push_back({ka, kb, sa, sb});
    edges.push_back({kb, kc, sb, sc});
    edges.push_back({kc, ka, sc, sa});
  }
}

template <typename Visit>
void WaterOcclusion::ForBuckets(float minX, float minY, float maxX, float maxY, Visit visit) const {
  const auto column = [&](float x) { return std::clamp(static_cast<int>(std::floor(x / BucketPixels)), 0, bucketsX - 1); };
  const auto row = [&](float y) { return std::clamp(static_cast<int>(std::floor(y / BucketPixels)), 0, bucketsY - 1); };
  const int x0 = column(minX), x1 = column(maxX), y0 = row(minY), y1 = row(maxY);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) visit(static_cast<size_t>(y * bucketsX + x));
}

void WaterOcclusion::BuildOutline() {
  outlineBuilt = true;
  // Directed edges by their end points; an edge whose reverse no triangle has is outline.
  size_t size = 16;
  while (size < edges.size() * 2) size *= 2;
  edgeTable.assign(size, -1);
  const auto slot = [&](const Key& from, const Key& to) {
    const uint32_t words[8] = {from.space, from.x, from.y, from.z, to.space, to.x, to.y, to.z};
    return Hash(words, 8) & (size - 1);
  };
  for (size_t e = 0; e < edges.size(); ++e) {
    size_t s = slot(edges[e].from, edges[e].to);
    while (edgeTable[s] >= 0) s = (s + 1) & (size - 1);
    edgeTable[s] = static_cast<int32_t>(e);
  }
  const float margin = 2.0f * MarginPixels;
  for (const Edge& edge : edges) {
    bool shared = false;
    for (size_t s = slot(edge.to, edge.from); edgeTable[s] >= 0 && !shared; s = (s + 1) & (size - 1)) {
      const Edge& other = edges[static_cast<size_t>(edgeTable[s])];
      shared = other.from == edge.to && other.to == edge.from;
    }
    if (shared) continue;
    // Outline far off the screen comes near no pixel a cell can cover.
    if (std::max(edge.a.x, edge.b.x) < -margin || std::min(edge.a.x, edge.b.x) > width + margin ||
        std::max(edge.a.y, edge.b.y) < -margin || std::min(edge.a.y, edge.b.y) > height + margin)
      continue;
    outline.push_back({edge.a, edge.b});
  }

  occludedMin = {1e30f, 1e30f};
  occludedMax = {-1e30f, -1e30f};
  for (const Triangle& t : triangles)
    for (const Vector2 p : {t.a, t.b, t.c}) {
      occludedMin = {std::min(occludedMin.x, p.x), std::min(occludedMin.y, p.y)};
      occludedMax = {std::max(occludedMax.x, p.x), std::max(occludedMax.y, p.y)};
    }
  bucketsX = static_cast<int>(std::ceil(width / BucketPixels));
  bucketsY = static_cast<int>(std::ceil(height / BucketPixels));
  const size_t buckets = static_cast<size_t>(bucketsX * bucketsY);
  const auto fill = [&](auto boundsOf, size_t itemCount, std::vector<uint32_t>& start, std::vector<uint32_t>& items) {
    start.assign(buckets + 1, 0);
    for (size_t i = 0; i < itemCount; ++i) {
      const auto [x0, y0, x1, y1] = boundsOf(i);
      ForBuckets(x0, y0, x1, y1, [&](size_t b) { ++start[b + 1]; });
    }
    for (size_t b = 0; b < buckets; ++b) start[b + 1] += start[b];
    items.resize(start[buckets]);
    std::vector<uint32_t>& next = bucketCursor;
    next.assign(start.begin(), start.end() - 1);
    for (size_t i = 0; i < itemCount; ++i) {
      const auto [x0, y0, x1, y1] = boundsOf(i);
      ForBuckets(x0, y0, x1, y1, [&](size_t b) { items[next[b]++] = static_cast<uint32_t>(i); });
    }
  };
  const float m = MarginPixels;
  fill(
      [&](size_t i) {
        const Segment& s = outline[i];
        return std::array<float, 4>{std::min(s.a.x, s.b.x) - m, std::min(s.a.y, s.b.y) - m,
                                    std::max(s.a.x, s.b.x) + m, std::max(s.a.y, s.b.y) + m};
      },
      outline.size(), outlineStart, outlineItems);
  fill(
      [&](size_t i) {
        const Triangle& t = triangles[i];
        return std::array<float, 4>{std::min({t.a.x, t.b.x, t.c.x}), std::min({t.a.y, t.b.y, t.c.y}),
                                    std::max({t.a.x, t.b.x, t.c.x}), std::max({t.a.y, t.b.y, t.c.y})};
      },
      triangles.size(), triangleStart, triangleItems);
}

bool WaterOcclusion::CellHidden(const Vector2 corners[4]) const {
  // The cell's part on the screen, widened by the margin: pixels it covers have their centres
  // inside it.
  const float m = MarginPixels;
  Vector2 a[12], b[12];
  const Vector2* polygon = corners;
  int count = 4;
  bool onScreen = true;
  for (int i = 0; i < 4; ++i)
    onScreen = onScreen && corners[i].x >= -m && corners[i].x <= width + m && corners[i].y >= -m &&
               corners[i].y <= height + m;
  if (!onScreen) {
    count = ClipAgainst(corners, 4, 0, -1.0f, m, a);       // x >= -m
    count = ClipAgainst(a, count, 0, 1.0f, width + m, b);   // x <= width + m
    count = ClipAgainst(b, count, 1, -1.0f, m, a);          // y >= -m
    count = ClipAgainst(a, count, 1, 1.0f, height + m, b);  // y <= height + m
    if (count < 3) return true;  // covers no pixel
    polygon = b;
  }
  float minX = polygon[0].x, maxX = minX, minY = polygon[0].y, maxY = minY;
  Vector2 middle;
  for (int i = 0; i < count; ++i) {
    minX = std::min(minX, polygon[i].x);
    maxX = std::max(maxX, polygon[i].x);
    minY = std::min(minY, polygon[i].y);
    maxY = std::max(maxY, polygon[i].y);
    middle = middle + polygon[i];
  }
  middle = middle / static_cast<float>(count);
  // Most cells lie off the ground or on it far from its edges: the cheaper test goes first.
  if (maxX < occludedMin.x || minX > occludedMax.x || maxY < occludedMin.y || minY > occludedMax.y) return false;
  bool inside = false;
  ForBuckets(middle.x, middle.y, middle.x, middle.y, [&](size_t bucket) {
    for (uint32_t k = triangleStart[bucket]; k < triangleStart[bucket + 1] && !inside; ++k) {
      const Triangle& t = triangles[triangleItems[k]];
      const Vector2 corners3[3] = {t.a, t.b, t.c};
      inside = InsideConvex(middle, corners3, 3);
    }
  });
  if (!inside) return false;
  // With no outline near it, a cell whose middle is on the ground lies wholly on it.
  bool near = false;
  ForBuckets(minX - m, minY - m, maxX + m, maxY + m, [&](size_t bucket) {
    for (uint32_t k = outlineStart[bucket]; k < outlineStart[bucket + 1] && !near; ++k) {
      const Segment& s = outline[outlineItems[k]];
      if (std::max(s.a.x, s.b.x) < minX - m || std::min(s.a.x, s.b.x) > maxX + m ||
          std::max(s.a.y, s.b.y) < minY - m || std::min(s.a.y, s.b.y) > maxY + m)
        continue;
      near = SegmentNearPolygon(s.a, s.b, polygon, count, m);
    }
  });
  return !near;
}

int WaterOcclusion::AppendVisibleCells(const WaterDraw& water, std::vector<uint32_t>& indices) {
  constexpr int N = WaterGridLayout::Vertices;
  const auto appendCell = [&](int x, int z) {
    const auto i = static_cast<uint32_t>(z * N + x);
    indices.insert(indices.end(), {i, i + N, i + 1, i + 1, i + N, i + N + 1});
  };
  if (!outlineBuilt) BuildOutline();
  if (triangles.empty()) {
    for (int z = 0; z + 1 < N; ++z)
      for (int x = 0; x + 1 < N; ++x) appendCell(x, z);
    return 0;
  }
  // The grid's lines as its vertex shader places them.
  gridX.resize(N);
  gridZ.resize(N);
  for (int i = 0; i < N; ++i) {
    const float g = 2.0f * static_cast<float>(i) / (N - 1) - 1.0f;
    const float offset = water.reach * (water.linear * g + (1.0f - water.linear) * g * g * g);
    gridX[static_cast<size_t>(i)] = std::clamp(water.focus.x + offset, water.boundsMin.x, water.boundsMax.x);
    gridZ[static_cast<size_t>(i)] = std::clamp(water.focus.y + offset, water.boundsMin.y, water.boundsMax.y);
  }
  screen.resize(N * N);
  projected.resize(N * N);
  for (int z = 0; z < N; ++z)
    for (int x = 0; x < N; ++x) {
      const auto v = static_cast<size_t>(z * N + x);
      projected[v] = Project({gridX[static_cast<size_t>(x)], water.height, gridZ[static_cast<size_t>(z)]}, screen[v]);
    }
  int hidden = 0;
  for (int z = 0; z + 1 < N; ++z)
    for (int x = 0; x + 1 < N; ++x) {
      const auto v = static_cast<size_t>(z * N + x);
      const size_t around[4] = {v, v + 1, v + N + 1, v + N};
      bool inView = true;
      Vector2 corners[4];
      for (int c = 0; c < 4; ++c) {
        inView = inView && projected[around[c]];
        corners[c] = screen[around[c]];
      }
      if (inView && CellHidden(corners)) {
        ++hidden;
      } else {
        appendCell(x, z);
      }
    }
  return hidden;
}

}  // namespace Engine::Frontend
