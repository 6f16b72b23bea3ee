#include "devconsole/ConsoleStyles.h"

#include <cmath>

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
  const double s = step;
  return static_cast<float>(RoundHalfEven(static_cast<double>(value) / s) * s);
}

}  // namespace Corvane::Development::Console::Styles
