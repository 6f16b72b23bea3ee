#pragma once
// Templates for the console's styles that centre their text (the engine's label and text-field
// defaults, centred), and the rounding the sliders snap with.
#include "engine/gui/GuiStyle.h"

namespace Corvane::Development::Console::Styles {

const Engine::GuiStyle& CenteredLabel();
const Engine::GuiStyle& CenteredText();

// `value` rounded to a whole multiple of `step` (halves to the even multiple), computed in
// double so that a value already on the step comes back unchanged.
float RoundToStep(float value, float step);
// Nearest whole number, halves to even.
double RoundHalfEven(double value);

}  // namespace Corvane::Development::Console::Styles
