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

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  // The RectTransform on this node (null when the node has none: then it is never hit).
  RectTransform* GetRectTransform() const;
  // The nearest canvas at or above this node, or null.
  Canvas* GetCanvas() const;
};

}  // namespace Engine
