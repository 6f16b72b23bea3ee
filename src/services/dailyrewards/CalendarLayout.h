#pragma once
// The two small layout pieces the calendar window needs: a grid that places its children's
// rectangles in rows of cells from the top left, and a vertical scroll view that moves its
// content by a normalised position (1 = the top of the content in view, 0 = its bottom).
#include "engine/canvas/RectTransform.h"
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace Delvon::DailyReward {

class GridLayout : public Engine::Component {
 public:
  Engine::Vector2 cellSize{100.0f, 100.0f};
  Engine::Vector2 spacing{10.0f, 10.0f};
  int columns = 1;  // at least 1

  // Places every child rectangle (anchored and pivoted at the top left) in its cell, in child
  // order, and sizes this node's rectangle, when it has one, to hold every row.
  void ApplyLayout() const;
};

class ScrollView : public Engine::Component {
 public:
  Engine::RectTransform* content = nullptr;   // moved; anchored at the top of the view
  Engine::RectTransform* viewport = nullptr;  // the visible area; this node's rectangle when null

  float VerticalNormalizedPosition() const { return verticalNormalizedPosition; }
  // Clamped to 0..1 (NaN reads as 1); moves the content at once.
  void SetVerticalNormalizedPosition(float value);

 private:
  float verticalNormalizedPosition = 1.0f;
};

}  // namespace Delvon::DailyReward
