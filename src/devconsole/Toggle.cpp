/*
 * Draws the caption and the switch, then stores the state the switch returns.
 */
#include "devconsole/Toggle.h"

#include "devconsole/ConsoleSkin.h"
#include "engine/gui/Gui.h"

namespace Corvane::Development::Console {

void Toggle::OnDraw(Engine::Rect& rect, ConsoleSkin& skin) {
  const Engine::Rect control = DrawPrefixLabel(rect, skin);
  // The text follows the state before this draw, so a click shows its new text from the next draw.
  const bool value =
      Engine::Gui::Toggle(control, currentValue, currentValue ? onContent : offContent,
                          skin.GetOrCreateStyle("Toggle", Engine::GuiStyle::Default(Engine::GuiStyleKind::Toggle)));
  SetCurrentValue(value);
}

}  // namespace Corvane::Development::Console
