/*
 * Runs an integer through the engine's float slider and stores the rounded result.
 */
#include "devconsole/SliderInt.h"

#include "devconsole/ConsoleSkin.h"
#include "devconsole/ConsoleStyles.h"
#include "devconsole/DevelopmentConsole.h"
#include "engine/gui/Gui.h"
#include "engine/math/Mathf.h"

namespace Corvane::Development::Console {

void SliderInt::OnDraw(Engine::Rect& rect, ConsoleSkin& skin) {
  // The height is cut before the split, so caption and control are both one line high.
  rect.height = DevelopmentConsole::Settings().LineHeight;
  const Engine::Rect control = DrawPrefixLabel(rect, skin);
  Engine::GuiStyle& track = skin.GetOrCreateStyle("Slider", Engine::GuiStyle::Default(Engine::GuiStyleKind::HorizontalSlider));
  Engine::GuiStyle& thumb =
      skin.GetOrCreateStyle("Slider Thumb", Engine::GuiStyle::Default(Engine::GuiStyleKind::HorizontalSliderThumb));
  const float result = Engine::Gui::HorizontalSlider(control, static_cast<float>(currentValue), static_cast<float>(min),
                                                     static_cast<float>(max), track, thumb);
  // A result of 2.5 gives 2 and 3.5 gives 4. The conversion saturates because casting a float
  // outside the int range would be undefined.
  const int rounded = Engine::Mathf::SaturateToInt(Styles::RoundHalfEven(result));
  if (rounded != currentValue) SetCurrentValue(rounded);
}

}  // namespace Corvane::Development::Console
