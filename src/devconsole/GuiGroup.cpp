/*
 * Owns a list of elements, finds and removes them by identity or label, and draws them as a column
 * under a title. Drawing and measuring walk the same list with the same spacing, so a change to
 * the layout in one must be repeated in the other. Groups nest, since a group is itself an
 * element.
 */
#include "devconsole/GuiGroup.h"

#include <algorithm>

#include "devconsole/ConsoleSkin.h"
#include "devconsole/ConsoleStyles.h"
#include "devconsole/DevelopmentConsole.h"
#include "devconsole/GuiColors.h"
#include "engine/gui/Gui.h"

namespace Corvane::Development::Console::Runtime {

// The element must not be null: lookups, drawing and measuring dereference each entry unchecked.
// The returned reference survives later additions, as growth of the vector moves only the
// pointers.
GuiElementBase& GuiGroup::Add(std::unique_ptr<GuiElementBase> element) {
  return *elements.emplace_back(std::move(element));
}

std::unique_ptr<GuiElementBase> GuiGroup::Remove(const GuiElementBase& element) {
  const auto found = std::find_if(elements.begin(), elements.end(), [&](const auto& e) { return e.get() == &element; });
  if (found == elements.end()) return nullptr;
  // Ownership is taken out before the erase, which would otherwise destroy the element.
  std::unique_ptr<GuiElementBase> removed = std::move(*found);
  elements.erase(found);
  return removed;
}

std::unique_ptr<GuiElementBase> GuiGroup::Remove(std::string_view elementName) {
  GuiElementBase* element = FindNamedElement(elementName);
  return element ? Remove(*element) : nullptr;
}

GuiElementBase* GuiGroup::FindNamedElement(std::string_view name) {
  for (const auto& element : elements)
    if (element->Label() == name) return element.get();
  return nullptr;
}

void GuiGroup::OnDraw(Engine::Rect& rect, ConsoleSkin& skin) {
  const DevelopmentConsole& console = DevelopmentConsole::Settings();
  // A skin without a background texture draws none (no plain rectangle in its place).
  if (!skin.Background().empty()) {
    GuiColors::PushGuiColor(Engine::Color::Gray());
    Engine::Gui::DrawTexture(rect, skin.Background());
    // The grey is undone before the title and the elements, which are drawn in the caller's tint.
    GuiColors::PopGuiColor();
  }
  Engine::Gui::Label(Engine::Rect(rect.x, rect.y, rect.width, console.LineHeight), Label(),
                     skin.GetOrCreateStyle("Label Centered", Styles::CenteredLabel()));
  Engine::Rect element(rect.x + 20, rect.y + console.PaddedLineHeight(), rect.width - 40, 0);
  for (const auto& e : elements) {
    // The height is measured before the drawing steps and kept apart from the rectangle, so an
    // element that shrinks its rectangle, as SliderInt does, still takes up its full content
    // height. The list must not change while this loop runs.
    const float height = e->GetContentHeight();
    element.height = height;
    e->OnPreDraw(element, skin);
    e->OnDraw(element, skin);
    element.y += height + console.ElementPadding;
  }
}

// With a padded line of 20 and padding of 4, two elements of 20 give 20 + 24 + 24 = 68. An empty
// group is one padded line high.
float GuiGroup::GetContentHeight() const {
  const DevelopmentConsole& console = DevelopmentConsole::Settings();
  float height = console.PaddedLineHeight();
  for (const auto& e : elements) height += e->GetContentHeight() + console.ElementPadding;
  return height;
}

}  // namespace Corvane::Development::Console::Runtime
