#pragma once
// A console switch: the caption at the left, then a toggle showing "On" or "Off".
#include <string_view>

#include "devconsole/GuiElement.h"

namespace Corvane::Development::Console {

class Toggle : public GuiElement<bool> {
 public:
  static constexpr std::string_view onContent = "On";
  static constexpr std::string_view offContent = "Off";

  Toggle(std::string label, std::function<void(bool)> valueChanged, std::function<bool()> updateValue)
      : GuiElement(std::move(label), std::move(valueChanged), std::move(updateValue)) {}
  Toggle(std::string label, bool startValue, std::function<void(bool)> valueChanged)
      : GuiElement(std::move(label), startValue, std::move(valueChanged)) {}

  void OnDraw(Engine::Rect& rect, ConsoleSkin& skin) override;
};

}  // namespace Corvane::Development::Console
