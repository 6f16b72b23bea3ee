#pragma once
// One tab of the tuning console: a name and its elements in insertion order (the drawing
// order), with a map from label to element. Labels are unique within a tab: Add of a second
// element with a label already present throws std::invalid_argument, after the element has
// been appended (it is drawn, but the map keeps the first).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "devconsole/IGuiElementGroup.h"

namespace Corvane::Development::Console {

class ConsoleTab : public IGuiElementGroup {
 public:
  explicit ConsoleTab(std::string name, std::vector<std::unique_ptr<GuiElementBase>> elements = {});

  const std::string& Name() const { return name; }
  int ElementCount() const { return static_cast<int>(elements.size()); }
  // Throws std::out_of_range outside the list.
  GuiElementBase& GetGuiElement(int index) const;

  GuiElementBase& Add(std::unique_ptr<GuiElementBase> element) override;
  std::unique_ptr<GuiElementBase> Remove(const GuiElementBase& element) override;
  std::unique_ptr<GuiElementBase> Remove(std::string_view elementName) override;

 protected:
  GuiElementBase* FindNamedElement(std::string_view name) override;

 private:
  std::string name;
  std::vector<std::unique_ptr<GuiElementBase>> elements;
  std::map<std::string, GuiElementBase*, std::less<>> namedElements;
};

}  // namespace Corvane::Development::Console
