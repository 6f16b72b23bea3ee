#pragma once
// A colour in the console as hexadecimal text (eight upper-case digits, red, green, blue,
// alpha, no "#"), edited in a text field tinted with the colour (at most 8 characters with
// `useAlpha`, else 6). Text that parses as an HTML colour (after a "#") becomes the colour; without
// `useAlpha` the current alpha is kept. With `showSliders` and `useAlpha` an alpha slider sits
// three lines below; the red, green and blue slider references stay empty.
#include <string>

#include "devconsole/GuiElement.h"
#include "devconsole/SliderFloat.h"

namespace Corvane::Development::Console::Runtime {

class ColorField : public GuiElement<Engine::Color> {
 public:
  std::string hexColor;
  std::string fieldText;
  bool useAlpha = false;
  bool showSliders = false;
  SliderFloat* redSlider = nullptr;
  SliderFloat* greenSlider = nullptr;
  SliderFloat* blueSlider = nullptr;
  SliderFloat* alphaSlider = nullptr;

  ColorField(std::string label, std::function<void(Engine::Color)> valueChanged,
             std::function<Engine::Color()> updateColor, bool useAlpha = false, bool showSliders = false);

  void OnDraw(Engine::Rect& rect, ConsoleSkin& skin) override;
  float GetContentHeight() const override;
  void Dispose() override;

  static std::string HexText(Engine::Color color);
  // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (alpha 1 when absent); false for anything else.
  static bool ParseHtmlColor(std::string_view text, Engine::Color& color);
};

}  // namespace Corvane::Development::Console::Runtime
