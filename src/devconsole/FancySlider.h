#pragma once
// The three rows shared by the fancy sliders: the caption centred across the width; "-" and
// "+" step buttons (x = rect.x and x = rect.width - 100, 120 wide) that move the value by one
// step, clamped; between them the value as text; below it a slider whose result, rounded to
// the step and clamped, becomes the value. The value text is made again only when the value
// changes, so an untouched slider allocates nothing per frame.
#include <algorithm>
#include <string>

#include "devconsole/ConsoleSkin.h"
#include "devconsole/ConsoleStyles.h"
#include "devconsole/DevelopmentConsole.h"
#include "devconsole/GuiElement.h"
#include "engine/gui/Gui.h"
#include "engine/math/Format.h"
#include "engine/math/Mathf.h"

namespace Corvane::Development::Console::Detail {

template <class T>
struct FancySliderText {
  std::string text;
  T shown{};
  bool valid = false;
  const std::string& For(T value) {
    if (!valid || !SameValue(value, shown)) {
      text = Engine::Format("{0}", value);
      shown = value;
      valid = true;
    }
    return text;
  }
};

template <class T>
T StepRound(float value, T snap) {
  if constexpr (std::is_same_v<T, float>) {
    return Styles::RoundToStep(value, snap);
  } else {
    return Engine::Mathf::SaturateToInt(Styles::RoundHalfEven(static_cast<double>(value) / snap) * snap);
  }
}

template <class T>
void DrawFancySlider(GuiElement<T>& element, Engine::Rect& rect, ConsoleSkin& skin, T min, T max, T snap,
                     FancySliderText<T>& text) {
  using Engine::GuiStyle;
  using Engine::GuiStyleKind;
  using Engine::Rect;
  const DevelopmentConsole& console = DevelopmentConsole::Settings();
  const float line = console.LineHeight;
  const float padded = console.PaddedLineHeight();
  const auto clamp = [&](T v) { return std::clamp(v, std::min(min, max), std::max(min, max)); };

  Engine::Gui::Label(Rect(rect.x, rect.y, rect.width, line), element.Label(),
                     skin.GetOrCreateStyle("Label Centered", Styles::CenteredLabel()));

  GuiStyle& button = skin.GetOrCreateStyle("Button", GuiStyle::Default(GuiStyleKind::Button));
  if (Engine::Gui::Button(Rect(rect.x, rect.y + padded, 120, line + padded), "-", button))
    element.SetCurrentValue(clamp(static_cast<T>(element.CurrentValue() - snap)));
  if (Engine::Gui::Button(Rect(rect.width - 100, rect.y + padded, 120, line + padded), "+", button))
    element.SetCurrentValue(clamp(static_cast<T>(element.CurrentValue() + snap)));

  const Rect valueRow(rect.x + 150, rect.y + padded, rect.width - 290, line);
  Engine::Gui::Label(valueRow, text.For(element.CurrentValue()),
                     skin.GetOrCreateStyle("Text Centered", Styles::CenteredText()));

  GuiStyle& track = skin.GetOrCreateStyle("Slider", GuiStyle::Default(GuiStyleKind::HorizontalSlider));
  GuiStyle& thumb = skin.GetOrCreateStyle("Slider Thumb", GuiStyle::Default(GuiStyleKind::HorizontalSliderThumb));
  const Rect sliderRow(valueRow.x, valueRow.y + padded, valueRow.width, line);
  const float result = Engine::Gui::HorizontalSlider(sliderRow, static_cast<float>(element.CurrentValue()),
                                                     static_cast<float>(min), static_cast<float>(max), track, thumb);
  element.SetCurrentValue(clamp(StepRound<T>(result, snap)));
}

}  // namespace Corvane::Development::Console::Detail
