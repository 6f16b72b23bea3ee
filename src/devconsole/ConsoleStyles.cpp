#include "devconsole/ConsoleStyles.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Corvane::Development::Console::Styles {

const Engine::GuiStyle& CenteredLabel() {
  static const Engine::GuiStyle style = [] {
    Engine::GuiStyle s = Engine::GuiStyle::Default(Engine::GuiStyleKind::Label);
    s.alignment = Engine::TextAnchor::MiddleCenter;
    return s;
  }();
  return style;
}

const Engine::GuiStyle& CenteredText() {
  static const Engine::GuiStyle style = [] {
    Engine::GuiStyle s = Engine::GuiStyle::Default(Engine::GuiStyleKind::TextField);
    s.alignment = Engine::TextAnchor::MiddleCenter;
    return s;
  }();
  return style;
}

double RoundHalfEven(double value) {
  if (!std::isfinite(value)) return value;
  const double below = std::floor(value);
  const double fraction = value - below;
  if (fraction < 0.5) return below;
  if (fraction > 0.5) return below + 1.0;
  return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

float RoundToStep(float value, float step) {
  if (!(step > 0.0f) || !std::isfinite(value)) return value;
  // The step as the decimal it was written as (0.01f is 0.00999999977 in binary): multiples of
  // the written step then come back as the floats nearest them, the values a field holds.
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text - 1, step);
  *written.ptr = '\0';
  const double s = std::strtod(text, nullptr);
  return static_cast<float>(RoundHalfEven(static_cast<double>(value) / s) * s);
}

}  // namespace Corvane::Development::Console::Styles
