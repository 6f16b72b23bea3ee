#pragma once
// Base of the canvas elements that are drawn and can be hit by the pointer (Image, TextLabel).
// A graphic lays out on the RectTransform of its own node and belongs to the nearest Canvas at or
// above its node. It is drawn and hit-tested only while active and enabled, on an active and
// enabled canvas; it is hit only when `raycastTarget` is true (its colour's alpha does not
// matter, so a clear image is an invisible touch area).
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace Engine {

class Canvas;
class RectTransform;
struct UiDrawList;

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  // The RectTransform on this node (null when the node has none: then it is never hit).
  RectTransform* GetRectTransform() const;
  // The nearest canvas at or above this node, or null.
  Canvas* GetCanvas() const;

  // Appends what this graphic draws to the frame's UI list, in `tinted` (its colour as the
  // canvas shows it, e.g. dimmed under a disabled button). A new kind of graphic draws itself
  // here; the window only draws the list.
  virtual void AppendTo(UiDrawList& list, Color tinted) const;
};

}  // namespace Engine
