/*
 * Places the calendar's day cells in a top-left grid and slides the scroll content under its
 * viewport. The height that ApplyLayout writes decides how far SetVerticalNormalizedPosition can
 * move the content when both work on the same node.
 */
#include "services/dailyrewards/CalendarLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace Delvon::DailyReward {

void GridLayout::ApplyLayout() const {
  const int perRow = std::max(1, columns);
  int placed = 0;
  Engine::Node& node = GetNode();
  for (size_t i = 0; i < node.ChildCount(); ++i) {
    auto* rect = node.Child(i)->GetComponent<Engine::RectTransform>();
    if (rect == nullptr) continue;
    const int row = placed / perRow;
    const int column = placed % perRow;
    rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect->pivot = {0.0f, 1.0f};
    rect->sizeDelta = cellSize;
    // Y is negative because rows grow downward from the top: with 100-unit cells, 10 spacing and 3
    // columns, the fifth rectangle sits at (110, -110).
    rect->anchoredPosition = {column * (cellSize.x + spacing.x), -row * (cellSize.y + spacing.y)};
    ++placed;
  }
  if (auto* own = node.GetComponent<Engine::RectTransform>()) {
    // Rounds up so a partly filled row counts: 7 rectangles in 3 columns give 3 rows, 320 high at
    // the default sizes.
    const int rows = (placed + perRow - 1) / perRow;
    own->sizeDelta.y = rows == 0 ? 0.0f : rows * cellSize.y + (rows - 1) * spacing.y;
  }
}

void ScrollView::SetVerticalNormalizedPosition(float value) {
  verticalNormalizedPosition = std::isnan(value) ? 1.0f : std::clamp(value, 0.0f, 1.0f);
  if (content == nullptr) return;
  const Engine::RectTransform* view = viewport != nullptr ? viewport : GetNode().GetComponent<Engine::RectTransform>();
  const float viewHeight = view != nullptr ? view->Size().y : 0.0f;
  const float hidden = std::max(0.0f, content->Size().y - viewHeight);
  content->anchoredPosition.y = (1.0f - verticalNormalizedPosition) * hidden;
}

}  // namespace Delvon::DailyReward
