/*
 * Resets the frame's list and computes where a block sits in a box. Clear() has to run before
 * graphics append, because they use screenHeight to flip their y coordinates.
 */
#include "engine/canvas/UiDrawList.h"

namespace Engine {

void UiDrawList::Clear(int height) {
  commands.clear();
  vertices.clear();
  indices.clear();
  screenHeight = height;
}

float UiDrawList::HorizontalShare(TextAnchor alignment) {
  switch (alignment) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft:
      return 0.0f;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
      return 1.0f;
    default:
      return 0.5f;
  }
}

Vector2 UiDrawList::AlignBlock(const Rect& box, Vector2 size, TextAnchor alignment) {
  float vertical = 0.5f;
  switch (alignment) {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperCenter:
    case TextAnchor::UpperRight:
      vertical = 0.0f;
      break;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
      vertical = 1.0f;
      break;
    default:
      break;
  }
  // A 40-wide block right-aligned in a 100-wide box at x 10 starts at 70. A block larger than the
  // box makes the free space negative, so a centred one overhangs both sides equally.
  return {box.x + (box.width - size.x) * HorizontalShare(alignment),
          box.y + (box.height - size.y) * vertical};
}

}  // namespace Engine
