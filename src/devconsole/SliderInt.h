#pragma once
// A plain integer slider, one line high: caption at the left, a slider with the skin's
// "Slider" and "Slider Thumb"; the result rounded to the nearest whole number (halves to even)
// becomes the value when it differs.
#include "devconsole/GuiElement.h"

namespace Corvane::Development::Console {

class SliderInt : public GuiElement<int> {
 public:
  int min = 0, max = 1;

  SliderInt(std::string label, int min, int max, std::function<void(int)> valueChanged,
            std::function<int()> updateValue)
      : GuiElement(std::move(label), std::move(valueChanged), std::move(updateValue)), min(min), max(max) {}
  SliderInt(std::string label, int min, int max, int start, std::function<void(int)> valueChanged)
      : GuiElement(std::move(label), start, std::move(valueChanged)), min(min), max(max) {}

  void OnDraw(Engine::Rect& rect, ConsoleSkin& skin) override;
};

}  // namespace Corvane::Development::Console
