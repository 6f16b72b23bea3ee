#include "engine/canvas/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/Canvas.h"
#include "engine/core/Node.h"
#include "engine/platform/Screen.h"

namespace Engine {

// Maps a local point (u, v, w) of a rectangle to screen pixels: origin + u*x + v*y + w*z. Kept
// three-dimensional so that rotations about any axis compose correctly before the drop to the
// screen plane.
namespace {

Rect ScreenRectInPixels() {
  return {0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

Vector2 LerpVector(Vector2 a, Vector2 b, Vector2 t) {
  return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

}  // namespace

Vector3 RectTransform::LocalScale() const {
  if (!ParentRectTransform())
    if (const Canvas* canvas = GetNode().GetComponent<Canvas>()) canvas->ApplyLayout();
  return GetNode().LocalScale();
}
void RectTransform::SetLocalScale(Vector3 value) { GetNode().SetLocalScale(value); }
Quaternion RectTransform::LocalRotation() const { return GetNode().LocalRotation(); }
void RectTransform::SetLocalRotation(Quaternion value) { GetNode().SetLocalRotation(value); }

RectTransform* RectTransform::ParentRectTransform() const {
  Node* parent = GetNode().Parent();
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRect() const {
  const RectTransform* parent = ParentRectTransform();
  return parent ? parent->LocalRect() : ScreenRectInPixels();
}

RectTransform::ScreenFrame RectTransform::ComputeScreenFrame(Rect* localRect) const {
  // A size depends on the parent's, so the parent is laid out first (one pass up the chain).
  ScreenFrame parentFrame;
  Rect parentRect;
  if (const RectTransform* parent = ParentRectTransform()) {
    parentFrame = parent->ComputeScreenFrame(&parentRect);
  } else {
    const Canvas* canvas = GetNode().GetComponent<Canvas>();
    if (canvas && canvas->renderMode == CanvasRenderMode::WorldSpace) {
      // A panel in the scene: its own size about its pivot, framed by the camera's projection.
      ScreenFrame frame;
      if (!canvas->WorldScreenFrame(frame.origin, frame.x, frame.y, frame.z)) frame.x = frame.y = frame.z = Vector3::Zero();
      if (localRect) *localRect = Rect(-Vector2::Scale(pivot, sizeDelta), sizeDelta);
      return frame;
    }
    if (canvas) canvas->ApplyLayout();
    parentRect = ScreenRectInPixels();
  }

  const Vector2 size = Vector2::Scale(parentRect.Size(), anchorMax - anchorMin) + sizeDelta;
  const Vector2 anchorReference =
      parentRect.Min() + Vector2::Scale(parentRect.Size(), LerpVector(anchorMin, anchorMax, pivot));
  const Vector2 pivotInParent = anchorReference + anchoredPosition;

  const Quaternion rotation = GetNode().LocalRotation();
  const Vector3 scale = GetNode().LocalScale();
  ScreenFrame frame;
  frame.origin = parentFrame.Point(Vector3(pivotInParent));
  frame.x = parentFrame.Direction(rotation * Vector3(scale.x, 0, 0));
  frame.y = parentFrame.Direction(rotation * Vector3(0, scale.y, 0));
  frame.z = parentFrame.Direction(rotation * Vector3(0, 0, scale.z));
  if (localRect) *localRect = Rect(-Vector2::Scale(pivot, size), size);
  return frame;
}

Rect RectTransform::LocalRect() const {
  Rect rect;
  ComputeScreenFrame(&rect);
  return rect;
}

Vector2 RectTransform::LocalToScreenPoint(Vector2 localPoint) const {
  const Vector3 p = ComputeScreenFrame(nullptr).Point(Vector3(localPoint));
  return {p.x, p.y};
}

std::array<Vector2, 4> RectTransform::ScreenCorners() const {
  Rect rect;
  const ScreenFrame frame = ComputeScreenFrame(&rect);
  const auto at = [&](float x, float y) {
    const Vector3 p = frame.Point(Vector3(x, y, 0));
    return Vector2(p.x, p.y);
  };
  return {at(rect.XMin(), rect.YMin()), at(rect.XMin(), rect.YMax()),
          at(rect.XMax(), rect.YMax()), at(rect.XMax(), rect.YMin())};
}

Rect RectTransform::ScreenRect() const {
  const std::array<Vector2, 4> corners = ScreenCorners();
  Vector2 min = corners[0], max = corners[0];
  for (const Vector2& c : corners) {
    min = Vector2::Min(min, c);
    max = Vector2::Max(max, c);
  }
  return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

bool RectTransform::ScreenToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const {
  // The screen ray runs along z, so only the frame's x and y columns on the screen plane matter:
  // solve origin + u*x + v*y = point in screen x and y.
  const ScreenFrame frame = ComputeScreenFrame(nullptr);
  const float ax = frame.x.x, ay = frame.x.y, bx = frame.y.x, by = frame.y.y;
  const float det = ax * by - bx * ay;
  const float scale = std::max(std::fabs(ax) + std::fabs(ay), std::fabs(bx) + std::fabs(by));
  if (!std::isfinite(det) || scale == 0.0f || std::fabs(det) <= 1e-6f * scale * scale) return false;
  const float dx = screenPoint.x - frame.origin.x;
  const float dy = screenPoint.y - frame.origin.y;
  const Vector2 result((dx * by - bx * dy) / det, (ax * dy - dx * ay) / det);
  if (!std::isfinite(result.x) || !std::isfinite(result.y)) return false;
  localPoint = result;
  return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
  Vector2 local;
  return ScreenToLocalPoint(screenPoint, local) && LocalRect().Contains(local);
}

}  // namespace Engine
