#pragma once
// Conversions between screen pixels and canvas rectangles.
#include "engine/canvas/RectTransform.h"
#include "engine/math/Vector2.h"

namespace Engine {

class Camera;

// Converts a screen point (pixels, origin bottom-left) to a point in `rect`'s local space
// (relative to its pivot, in its own units). `camera` is the camera of the canvas, null for a
// screen-space canvas; every canvas of this engine is screen-space, so it is not consulted.
// Returns false, leaving `localPoint` untouched, when the rectangle is degenerate on screen.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                        const Camera* camera, Vector2& localPoint);

// Whether the screen point lies inside `rect` (see RectTransform::ContainsScreenPoint).
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                  const Camera* camera);

}  // namespace Engine
