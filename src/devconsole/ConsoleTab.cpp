/*
 * Keeps a tab's elements in two structures: a vector that owns them and fixes index and drawing
 * order, and a map of plain pointers for lookup by label. Add extends both. Removal by name finds
 * the pointer in the map and hands over to removal by reference, which takes the element out of
 * both and passes ownership to the caller.
 */
#include "devconsole/ConsoleTab.h"

#include <algorithm>
#include <stdexcept>

namespace Corvane::Development::Console {

ConsoleTab::ConsoleTab(std::string tabName, std::vector<std::unique_ptr<GuiElementBase>> initial)
    : name(std::move(tabName)), elements(std::move(initial)) {}

GuiElementBase& ConsoleTab::GetGuiElement(int index) const {
  if (index < 0 || index >= ElementCount()) throw std::out_of_range("index is outside the tab's elements");
  return *elements[static_cast<size_t>(index)];
}

GuiElementBase& ConsoleTab::Add(std::unique_ptr<GuiElementBase> element) {
  // Taken before the move, which leaves `element` null. The object keeps its address when the
  // vector grows, so the reference and the map's pointer stay valid.
  GuiElementBase& added = *element;
  elements.push_back(std::move(element));
  if (!namedElements.emplace(added.Label(), &added).second)
    throw std::invalid_argument("An item with the same key has already been added. Key: " + added.Label());
  return added;
}

std::unique_ptr<GuiElementBase> ConsoleTab::Remove(const GuiElementBase& element) {
  const auto found = std::find_if(elements.begin(), elements.end(), [&](const auto& e) { return e.get() == &element; });
  if (found == elements.end()) return nullptr;
  // Ownership leaves the vector before the erase, which would otherwise destroy the element that
  // is still read below and returned.
  std::unique_ptr<GuiElementBase> removed = std::move(*found);
  elements.erase(found);
  // The map holds the label only for the element entered under it.
  if (auto named = namedElements.find(removed->Label()); named != namedElements.end() && named->second == removed.get())
    namedElements.erase(named);
  return removed;
}

std::unique_ptr<GuiElementBase> ConsoleTab::Remove(std::string_view elementName) {
  GuiElementBase* element = FindNamedElement(elementName);
  return element ? Remove(*element) : nullptr;
}

GuiElementBase* ConsoleTab::FindNamedElement(std::string_view elementName) {
  const auto found = namedElements.find(elementName);
  return found == namedElements.end() ? nullptr : found->second;
}

}  // namespace Corvane::Development::Console
