/*
 * Supplies the defaults an element inherits: empty drawing steps, a height of one padded line, and
 * the split of a row into caption and control.
 */
#include "devconsole/GuiElementBase.h"

#include <algorithm>

#include "devconsole/ConsoleSkin.h"
#include "devconsole/DevelopmentConsole.h"
#include "engine/gui/Gui.h"

namespace Corvane::Development::Console {

void GuiElementBase::OnPreDraw(Engine::Rect& /*rect*/, ConsoleSkin& /*skin*/) {}
void GuiElementBase::OnDraw(Engine::Rect& /*rect*/, ConsoleSkin& /*skin*/) {}

float GuiElementBase::GetContentHeight() const { return DevelopmentConsole::Settings().PaddedLineHeight(); }

float GuiElementBase::GetElementHeight() const { return DevelopmentConsole::Settings().ElementHeight(); }

// A 300 wide row gives a 120 caption and leaves 180 for the control. At 200 wide the share would
// be 80, so the minimum of 100 applies and 100 is left; a row narrower than 100 yields a negative
// control width.
Engine::Rect GuiElementBase::DrawPrefixLabel(const Engine::Rect& rect, ConsoleSkin& skin) const {
  const float captionWidth = std::max(rect.width / 2.5f, 100.0f);
  const Engine::Rect caption(rect.x, rect.y, captionWidth, rect.height);
  Engine::Gui::Label(caption, label,
                     skin.GetOrCreateStyle("Label Prefix", Engine::GuiStyle::Default(Engine::GuiStyleKind::Label)));
  return {rect.x + captionWidth, rect.y, rect.width - captionWidth, rect.height};
}

}  // namespace Corvane::Development::Console
