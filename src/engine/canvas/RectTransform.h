#pragma once
// A rectangle of the canvas UI, laid out inside its parent's rectangle.
//
// Layout, in the parent's units: the anchors (fractions of the parent rectangle, `anchorMin` to
// `anchorMax`) mark an area of the parent; the rectangle's size is that area's size plus
// `sizeDelta`; its pivot (`pivot`, a fraction of its own size) sits at the anchor reference
// point (the anchor area's corners blended by the pivot) plus `anchoredPosition`. Then the
// node's local rotation and local scale turn and scale the rectangle about its pivot. The node's
// local position is not used by the layout: `anchoredPosition` places the rectangle.
//
// The parent rectangle is the RectTransform on the parent node. A RectTransform whose parent
// node has none is a root: its parent is the screen, (0, 0, Screen::Width(), Screen::Height())
// in pixels with the origin at the bottom-left. A root carrying a Canvas is sized by it (see
// Canvas.h); its fields are rewritten from the canvas whenever its geometry is read.
//
// Local points and the local rectangle are relative to the pivot, in the rectangle's own units
// (before its scale). Geometry is computed on demand, so a change shows at the next query.
//
// Defaults: anchors (0.5, 0.5), pivot (0.5, 0.5), anchored position (0, 0), size delta
// (100, 100).
#include <array>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 anchoredPosition{0.0f, 0.0f};
  Vector2 sizeDelta{100.0f, 100.0f};
  Vector2 pivot{0.5f, 0.5f};

  // The node's local scale and rotation (for a canvas root, the canvas's scale factor).
  Vector3 LocalScale() const;
  void SetLocalScale(Vector3 value);
  Quaternion LocalRotation() const;
  void SetLocalRotation(Quaternion value);

  // Sets both anchors to one point or stretches them over the parent.
  void SetAnchors(Vector2 min, Vector2 max) {
    anchorMin = min;
    anchorMax = max;
  }

  // The rectangle in its own units, relative to its pivot: (-pivot * size, size).
  Rect LocalRect() const;
  Vector2 Size() const { return LocalRect().Size(); }
  // The RectTransform of the parent node, or null for a root.
  RectTransform* ParentRectTransform() const;
  // The parent's local rectangle, or the screen rectangle in pixels for a root.
  Rect ParentRect() const;

  // A local point (relative to the pivot) in screen pixels.
  Vector2 LocalToScreenPoint(Vector2 localPoint) const;
  // The corners in screen pixels: bottom-left, top-left, top-right, bottom-right of the local
  // rectangle (turned with the rectangle when it is rotated).
  std::array<Vector2, 4> ScreenCorners() const;
  // The screen-pixel bounds of the corners (the rectangle itself when it is not rotated).
  Rect ScreenRect() const;
  // The screen point as a local point; false (and `localPoint` untouched) when the rectangle is
  // degenerate on screen (a zero scale, or turned edge-on).
  bool ScreenToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const;
  // Whether the screen point falls inside the local rectangle (minimum edges in, maximum out).
  bool ContainsScreenPoint(Vector2 screenPoint) const;

  // The rectangle's local frame on the screen: a local point p (relative to the pivot, z out of
  // the canvas plane) is at origin + x p.x + y p.y + z p.z in pixels (origin bottom-left; the
  // depth z is the canvas's, the viewer looking along +z).
  struct ScreenFrame {
    Vector3 origin;
    Vector3 x{1, 0, 0};
    Vector3 y{0, 1, 0};
    Vector3 z{0, 0, 1};

    Vector3 Point(Vector3 p) const { return origin + x * p.x + y * p.y + z * p.z; }
    Vector3 Direction(Vector3 d) const { return x * d.x + y * d.y + z * d.z; }
  };
  ScreenFrame GetScreenFrame() const { return ComputeScreenFrame(nullptr); }

 private:
  ScreenFrame ComputeScreenFrame(Rect* localRect) const;
};

}  // namespace Engine
