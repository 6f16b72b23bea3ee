#pragma once
// A float slider of three rows with step buttons and the value shown (see FancySlider.h).
// Steps below 0.01 become 0.01.
#include "devconsole/FancySlider.h"

namespace Corvane::Development::Console {

class FancySliderFloat : public GuiElement<float> {
 public:
  float min, max, snap;

  FancySliderFloat(std::string label, float min, float max, float snap, std::function<void(float)> valueChanged,
                   std::function<float()> updateValue)
      : GuiElement(std::move(label), std::move(valueChanged), std::move(updateValue)), min(min), max(max),
        snap(std::max(snap, 0.01f)) {}

  void OnDraw(Engine::Rect& rect, ConsoleSkin& skin) override {
    Detail::DrawFancySlider<float>(*this, rect, skin, min, max, snap, text);
  }
  float GetContentHeight() const override { return 3 * DevelopmentConsole::Settings().PaddedLineHeight(); }

 private:
  Detail::FancySliderText<float> text;
};

}  // namespace Corvane::Development::Console
