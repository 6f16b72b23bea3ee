#pragma once
// A drop-down: a button over the control area opens and closes the list; while open, a scroll
// view lists every item as a button that picks it and closes the list; while closed, the picked
// item is shown. The items are one list shared by every drop-down, replaced by each new one
// (so all show the items of the last made). It raises no event; the choice is only shown.
#include <string>
#include <vector>

#include "devconsole/GuiElementBase.h"
#include "engine/math/Vector2.h"

namespace Corvane::Development::Console {

class DropDown : public GuiElementBase {
 public:
  static inline std::vector<std::string> list{"Drop_Down_Menu"};
  Engine::Vector2 scrollViewVector{0, 0};
  int indexNumber = 0;
  bool show = false;

  DropDown(std::string label, std::vector<std::string> items, int drawOrder = 0);
  void OnDraw(Engine::Rect& rect, ConsoleSkin& skin) override;
  static void ResetStaticState() { list = {"Drop_Down_Menu"}; }
};

}  // namespace Corvane::Development::Console
