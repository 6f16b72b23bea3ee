/*
 * Draws the drop-down button and either the open list or the picked item, with `show` and
 * `indexNumber` carrying the state from one pass to the next.
 */
#include "devconsole/DropDown.h"

#include <algorithm>

#include "engine/gui/Gui.h"

namespace Corvane::Development::Console {

using Engine::GuiStyle;
using Engine::GuiStyleKind;
using Engine::Rect;

DropDown::DropDown(std::string label, std::vector<std::string> items, int drawOrder)
    : GuiElementBase(std::move(label), drawOrder) {
  list = std::move(items);
}

void DropDown::OnDraw(Rect& rect, ConsoleSkin& skin) {
  const Rect c = DrawPrefixLabel(rect, skin);
  if (Engine::Gui::Button(Rect(c.x, c.y, c.width, 80), "", GuiStyle::Default(GuiStyleKind::Button))) show = !show;
  const GuiStyle& label = GuiStyle::Default(GuiStyleKind::Label);
  if (show) {
    // Rows are 80 high in a view of 500, so 6 items (480) fit, while 7 make the content 560 high
    // and it scrolls.
    const float height = std::max(500.0f, 80.0f * static_cast<float>(list.size()));
    // The scroll position is not kept: the list opens at its start every time.
    Engine::Gui::BeginScrollView(Rect(c.x, c.y + 25, c.width, 500), scrollViewVector, Rect(0, 0, c.width, height));
    Engine::Gui::Box(Rect(0, 0, c.width, height), "", GuiStyle::Default(GuiStyleKind::Box));
    for (size_t i = 0; i < list.size(); ++i) {
      const float y = 80.0f * static_cast<float>(i);
      if (Engine::Gui::Button(Rect(0, y, 500, 80), "", GuiStyle::Default(GuiStyleKind::Button))) {
        // The loop runs on after a pick, so the remaining rows are drawn and EndScrollView still
        // closes the view.
        show = false;
        indexNumber = static_cast<int>(i);
      }
      Engine::Gui::Label(Rect(5, y, 500, 80), list[i], label);
    }
    Engine::Gui::EndScrollView();
  } else if (indexNumber >= 0 && static_cast<size_t>(indexNumber) < list.size()) {
    // The check above is needed because a newer drop-down may have put in a shorter list: index 4
    // against 3 items draws no text.
    Engine::Gui::Label(Rect(c.x, c.y, 300, 25), list[static_cast<size_t>(indexNumber)], label);
  }
}

}  // namespace Corvane::Development::Console
