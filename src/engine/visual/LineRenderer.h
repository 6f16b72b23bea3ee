#pragma once
// A line through a list of points: each segment between two neighbouring points is one quad of
// `width` world units turned to face the camera, in `color`. The points are in the node's local
// space (they move, turn and scale with it) unless `useWorldSpace` is set; the width is never
// scaled. A closed loop repeats its first point at the end. Fewer than two points draw nothing,
// and so does a fully transparent line.
// Defaults: no points, width 0.1, white, local space.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/WorldDrawable.h"

namespace Engine {

class LineRenderer : public WorldDrawable {
 public:
  // Points added by a larger count start at the origin; a smaller count drops the last ones.
  // Negative counts are taken as 0.
  void SetPositionCount(int count);
  int PositionCount() const { return static_cast<int>(points.size()); }
  // An index outside 0..count-1 is a programming error.
  void SetPosition(int index, Vector3 point);
  Vector3 GetPosition(int index) const;

  float width = 0.1f;
  Color color = Color::White();
  bool useWorldSpace = false;

  void AppendQuads(std::vector<WorldQuad>& quads, const CameraView& camera) const override;

 private:
  std::vector<Vector3> points;
};

}  // namespace Engine
