/*
 * Stores a list of points and turns it into camera-facing quads, one for each segment that has
 * length. AppendQuads only adds to the caller's list and works from the camera it is given, so the
 * quads hold for that view alone.
 */
#include "engine/visual/LineRenderer.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Node.h"

namespace Engine {

void LineRenderer::SetPositionCount(int count) { points.resize(static_cast<size_t>(std::max(count, 0))); }

void LineRenderer::SetPosition(int index, Vector3 point) {
  DELVON_ASSERT(index >= 0 && index < PositionCount(), "LineRenderer point index out of range");
  if (index >= 0 && index < PositionCount()) points[static_cast<size_t>(index)] = point;
}

Vector3 LineRenderer::GetPosition(int index) const {
  DELVON_ASSERT(index >= 0 && index < PositionCount(), "LineRenderer point index out of range");
  return index >= 0 && index < PositionCount() ? points[static_cast<size_t>(index)] : Vector3{};
}

void LineRenderer::AppendQuads(std::vector<WorldQuad>& quads, const CameraView& camera) const {
  // Written as negated comparisons so that a NaN alpha or width also draws nothing.
  if (points.size() < 2 || !(color.a > 0.0f) || !(width > 0.0f)) return;
  const Node& node = GetNode();
  const auto world = [&](size_t i) { return useWorldSpace ? points[i] : node.TransformPoint(points[i]); };
  const float half = width * 0.5f;
  Vector3 from = world(0);
  for (size_t i = 1; i < points.size(); ++i) {
    const Vector3 to = world(i);
    const Vector3 along = to - from;
    // Two equal neighbouring points give no direction to build a quad from, so that segment is
    // skipped.
    if (along.SqrMagnitude() > 0.0f) {
      // Across the segment and across the view, so the quad shows its full width.
      Vector3 side = Vector3::Cross(along, camera.eye - (from + to) * 0.5f);
      // Looking straight along the segment makes the cross product vanish. The camera's up axis
      // then takes over, and its right axis if the segment runs along up too.
      if (side.SqrMagnitude() < 1e-12f) side = Vector3::Cross(along, camera.up);
      if (side.SqrMagnitude() < 1e-12f) side = camera.right;
      // Normalising comes after the fallbacks, as a near-zero vector has no usable direction. A
      // width of 0.1 puts the edges 0.05 either side of the line.
      side = side.Normalized() * half;
      WorldQuad& quad = quads.emplace_back();
      quad.corners[0] = from - side;
      quad.corners[1] = to - side;
      quad.corners[2] = to + side;
      quad.corners[3] = from + side;
      quad.color = color;
    }
    from = to;
  }
}

}  // namespace Engine
