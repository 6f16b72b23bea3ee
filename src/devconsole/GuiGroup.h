#pragma once
// A titled group of console elements, drawn as one element of its container: the skin's
// background (tinted grey), the title centred on the first line, then its elements indented
// by 20 on both sides, each advanced by its content height plus the element padding. Groups do
// not check labels; a lookup finds the first element of a label.
#include <memory>
#include <vector>

#include "devconsole/GuiElementBase.h"
#include "devconsole/IGuiElementGroup.h"

namespace Corvane::Development::Console::Runtime {

class GuiGroup : public GuiElementBase, public IGuiElementGroup {
 public:
  explicit GuiGroup(std::string label) : GuiElementBase(std::move(label), 0) {}

  int ElementCount() const { return static_cast<int>(elements.size()); }
  GuiElementBase& Element(int index) const { return *elements.at(static_cast<size_t>(index)); }

  GuiElementBase& Add(std::unique_ptr<GuiElementBase> element) override;
  std::unique_ptr<GuiElementBase> Remove(const GuiElementBase& element) override;
  std::unique_ptr<GuiElementBase> Remove(std::string_view elementName) override;

  void OnDraw(Engine::Rect& rect, ConsoleSkin& skin) override;
  float GetContentHeight() const override;
  void Dispose() override { elements.clear(); }

 protected:
  GuiElementBase* FindNamedElement(std::string_view name) override;

 private:
  std::vector<std::unique_ptr<GuiElementBase>> elements;
};

}  // namespace Corvane::Development::Console::Runtime
