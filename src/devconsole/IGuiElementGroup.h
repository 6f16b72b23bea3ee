#pragma once
// A container of console elements (a tab or a group). It owns its elements; Remove hands the
// removed element back (null when there was none). TryGetNamedElement finds an element by its
// label and succeeds only when it is of the asked type.
#include <memory>
#include <string_view>

#include "devconsole/GuiElementBase.h"

namespace Corvane::Development::Console {

class IGuiElementGroup {
 public:
  virtual ~IGuiElementGroup() = default;

  virtual GuiElementBase& Add(std::unique_ptr<GuiElementBase> element) = 0;
  virtual std::unique_ptr<GuiElementBase> Remove(const GuiElementBase& element) = 0;
  virtual std::unique_ptr<GuiElementBase> Remove(std::string_view elementName) = 0;

  template <class T>
  bool TryGetNamedElement(std::string_view name, T*& element) {
    element = dynamic_cast<T*>(FindNamedElement(name));
    return element != nullptr;
  }

 protected:
  // The element the container's lookup finds under `name`, of any type, or null.
  virtual GuiElementBase* FindNamedElement(std::string_view name) = 0;
};

}  // namespace Corvane::Development::Console
