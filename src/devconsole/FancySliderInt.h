#pragma once
// An integer slider of three rows with step buttons and the value shown (see FancySlider.h).
// Steps below 1 become 1.
#include "devconsole/FancySlider.h"

namespace Corvane::Development::Console {

class FancySliderInt : public GuiElement<int> {
 public:
  int min, max, snap;

  FancySliderInt(std::string label, int min, int max, int snap, std::function<void(int)> valueChanged,
                 std::function<int()> updateValue)
      : GuiElement(std::move(label), std::move(valueChanged), std::move(updateValue)), min(min), max(max),
        snap(std::max(snap, 1)) {}

  void OnDraw(Engine::Rect& rect, ConsoleSkin& skin) override {
    Detail::DrawFancySlider<int>(*this, rect, skin, min, max, snap, text);
  }
  float GetContentHeight() const override { return 3 * DevelopmentConsole::Settings().PaddedLineHeight(); }

 private:
  Detail::FancySliderText<int> text;
};

}  // namespace Corvane::Development::Console
