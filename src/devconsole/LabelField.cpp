/*
 * Draws the label text in the lower half of its rectangle.
 */
#include "devconsole/LabelField.h"

#include "devconsole/ConsoleSkin.h"
#include "engine/gui/Gui.h"

namespace Corvane::Development::Console::Runtime {

void LabelField::OnDraw(Engine::Rect& rect, ConsoleSkin& skin) {
  rect.height *= 0.5f;
  // Uses the halved height: 40 high at y 100 becomes 20 high at y 120.
  rect.y += rect.height;
  Engine::Gui::Label(rect, Label(), skin.GetOrCreateStyle("Label", Engine::GuiStyle::Default(Engine::GuiStyleKind::Label)));
}

}  // namespace Corvane::Development::Console::Runtime
