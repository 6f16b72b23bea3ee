#pragma once
// Pointer events of the canvas UI and the handler interfaces that receive them.
//
// The EventSystem sends each event to the first active and enabled component that implements
// the matching interface, looking on the node of the element hit by the pointer and then up its
// ancestors (so a touch on a child image reaches a handler on its parent).
#include "engine/math/Vector2.h"

namespace Engine {

class Camera;
class Node;

struct PointerEventData {
  // Finger id of a touch, or EventSystem::MousePointerId for the mouse.
  int pointerId = 0;
  // Screen position in pixels, origin bottom-left.
  Vector2 position;
  // Movement since the previous event of this pointer, in pixels.
  Vector2 delta;
  // Where the pointer went down, in pixels.
  Vector2 pressPosition;
  // The camera that sees the canvas of the pressed element; null for screen-space canvases,
  // which is every canvas of this engine so far.
  const Camera* pressEventCamera = nullptr;
  // The element node hit at the press (null when the press hit nothing). Valid during the call.
  Node* pressNode = nullptr;
  // The element node under the pointer for this event: the press hit for a down, the hit at the
  // release for an up or a click, null for a drag (drags are not hit-tested). Valid during the
  // call.
  Node* hitNode = nullptr;
};

struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

// Every movement of a pressed pointer, sent to the element that got the press.
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& eventData) = 0;
};

// The release of a pressed pointer, sent to the element that got the press, wherever the
// pointer is now.
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

// A release over the same click handler that the press found.
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

}  // namespace Engine
