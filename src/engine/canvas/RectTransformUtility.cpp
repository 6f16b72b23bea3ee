/*
 * Free-function forms of two RectTransform queries: each hands the point to the rectangle
 * unchanged, and the camera parameter is unnamed because it is ignored.
 */
#include "engine/canvas/RectTransformUtility.h"

namespace Engine {

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                        const Camera* /*camera*/, Vector2& localPoint) {
  return rect.ScreenToLocalPoint(screenPoint, localPoint);
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                  const Camera* /*camera*/) {
  return rect.ContainsScreenPoint(screenPoint);
}

}  // namespace Engine
