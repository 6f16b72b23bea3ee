/*
 * Draws a caption and a slider and feeds the slider's result back into the element's value,
 * rounding on the way in and out.
 */
#include "devconsole/SliderFloat.h"

#include <algorithm>

#include "devconsole/ConsoleStyles.h"
#include "engine/gui/Gui.h"

namespace Corvane::Development::Console {

// The base reads the getter before the range is set, so the starting value is not limited to it.
SliderFloat::SliderFloat(std::string label, float minimum, float maximum, float step,
                         std::function<void(float)> valueChanged, std::function<float()> updateValue)
    : GuiElement(std::move(label), std::move(valueChanged), std::move(updateValue)),
      min(minimum), max(maximum), snap(std::max(step, 0.01f)) {}

// Without a getter nothing refreshes the value before a draw; it changes only through
// SetCurrentValue.
SliderFloat::SliderFloat(std::string label, float minimum, float maximum, float start, float step,
                         std::function<void(float)> valueChanged)
    : GuiElement(std::move(label), start, std::move(valueChanged)), min(minimum), max(maximum),
      snap(std::max(step, 0.01f)) {}

void SliderFloat::OnDraw(Engine::Rect& rect, ConsoleSkin& skin) {
  const Engine::Rect control = DrawPrefixLabel(rect, skin);
  value = Engine::Gui::HorizontalSlider(control, Styles::RoundToStep(currentValue, snap), min, max);
  // With a snap of 0.25, a raw 0.6 is stored as 0.5, while `value` keeps 0.6.
  SetCurrentValue(Styles::RoundToStep(value, snap));
}

}  // namespace Corvane::Development::Console
