/*
 * Edits a colour as hexadecimal text, with an optional alpha slider, inside the immediate-mode
 * console. Each draw compares `fieldText`, what the user sees, with `hexColor`, the last text
 * accepted; a difference that parses becomes the new value. The slider works the other way,
 * setting the value and rewriting both texts.
 */
#include "devconsole/ColorField.h"

#include <algorithm>
#include <cmath>

#include "devconsole/DevelopmentConsole.h"
#include "devconsole/GuiColors.h"
#include "engine/gui/Gui.h"

namespace Corvane::Development::Console::Runtime {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Channels outside 0 to 1 are clamped, so the result always fits two hex digits; 0.5 gives 127.5,
// rounded to 128, written "80".
int Byte(float channel) { return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

ColorField::ColorField(std::string label, std::function<void(Engine::Color)> valueChanged,
                       std::function<Engine::Color()> updateColor, bool alpha, bool sliders)
    : GuiElement(std::move(label), std::move(valueChanged), updateColor), useAlpha(alpha), showSliders(sliders) {
  Engine::Color start = updateColor ? updateColor() : Engine::Color{};
  if (!useAlpha) start.a = 1.0f;
  // Both texts start equal, so the first draw does not take the initial text for an edit.
  hexColor = fieldText = HexText(start);
}

std::string ColorField::HexText(Engine::Color color) {
  static constexpr char Digits[] = "0123456789ABCDEF";
  std::string text;
  for (float channel : {color.r, color.g, color.b, color.a}) {
    const int b = Byte(channel);
    text.push_back(Digits[b >> 4]);
    text.push_back(Digits[b & 15]);
  }
  return text;
}

bool ColorField::ParseHtmlColor(std::string_view text, Engine::Color& color) {
  if (text.empty() || text[0] != '#') return false;
  text.remove_prefix(1);
  const size_t n = text.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return false;
  for (char c : text)
    if (HexDigit(c) < 0) return false;
  float channels[4] = {1, 1, 1, 1};
  const bool shortForm = n <= 4;
  const size_t count = shortForm ? n : n / 2;
  for (size_t i = 0; i < count; ++i) {
    // Times 17 doubles a short digit: "8" becomes 8 * 17 = 136, the same as "88" (8 * 16 + 8).
    const int value = shortForm ? HexDigit(text[i]) * 17 : HexDigit(text[2 * i]) * 16 + HexDigit(text[2 * i + 1]);
    channels[i] = static_cast<float>(value) / 255.0f;
  }
  color = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

void ColorField::OnDraw(Engine::Rect& rect, ConsoleSkin& skin) {
  const DevelopmentConsole& console = DevelopmentConsole::Settings();
  const float padded = console.PaddedLineHeight();
  Engine::Rect line(rect.x, rect.y, rect.width, padded);
  const Engine::Rect control = DrawPrefixLabel(line, skin);
  // The push and pop must stay paired around the field, or the tint would spread to whatever is
  // drawn next.
  GuiColors::PushGuiColor(currentValue);
  Engine::Gui::TextField(control, fieldText, useAlpha ? 8 : 6, Engine::GuiStyle::Default(Engine::GuiStyleKind::TextField));
  GuiColors::PopGuiColor();

  line.y += padded;
  if (showSliders) {
    line.y += padded;
    if (useAlpha) {
      line.y += padded;
      const float alpha = Engine::Gui::HorizontalSlider(line, currentValue.a, 0.0f, 1.0f);
      if (alpha != currentValue.a) {
        SetCurrentValue(currentValue.WithAlpha(alpha));
        // Setting both texts keeps the check below from parsing the slider's own change as typed
        // input.
        hexColor = fieldText = HexText(currentValue);
      }
    }
  }
  Engine::Color parsed;
  // Half-typed text such as "FF880" does not parse and leaves the colour alone, but "F80" on the
  // way to six digits is applied at once as FF8800.
  if (fieldText != hexColor && ParseHtmlColor("#" + fieldText, parsed)) {
    if (!useAlpha) parsed.a = currentValue.a;
    // Remembering the accepted text stops it from being applied again every frame, and leaves the
    // field as typed.
    hexColor = fieldText;
    SetCurrentValue(parsed);
  }
}

float ColorField::GetContentHeight() const {
  const float padded = DevelopmentConsole::Settings().PaddedLineHeight();
  if (!showSliders) return padded;
  return (useAlpha ? 5.0f : 4.0f) * padded;
}

void ColorField::Dispose() {
  GuiElement::Dispose();
  hexColor.clear();
}

}  // namespace Corvane::Development::Console::Runtime
