#pragma once
// The look of one kind of immediate-mode control: background colours for its states, an
// optional sprite drawn as its background, the text's colour, size and alignment, an inner
// padding and, for slider thumbs, a fixed extent along the track. Styles are plain values:
// a named style is a copy of a default style with its own name (GuiStyle::Default).
//
// A font size of 0 means the GUI's default size (GuiStyle::DefaultFontSize). Colours are
// multiplied by the GUI's tints when drawn: backgrounds by the background tint and the drawing
// tint, text by the drawing tint (Gui.h).
#include <string>

#include "engine/canvas/TextLabel.h"
#include "engine/math/Color.h"

namespace Engine {

enum class GuiStyleKind {
  Box,
  Label,
  Button,
  Toggle,
  TextField,
  Window,
  ScrollView,
  HorizontalSlider,
  HorizontalSliderThumb,
  VerticalSlider,
  VerticalSliderThumb,
  VerticalScrollbar,
  VerticalScrollbarThumb,
};

struct GuiStyle {
  static constexpr float DefaultFontSize = 13.0f;

  std::string name;
  Color normalBackground = Color::Clear();  // clear: no background drawn
  Color activeBackground = Color::Clear();  // while pressed; clear: the normal one
  Color onBackground = Color::Clear();      // toggles that are on; clear: the normal one
  Color textColor = Color::White();
  std::string background;  // sprite name drawn tinted with the background colour; empty: plain
  float fontSize = 0.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float padding = 0.0f;     // text inset on every side
  float fixedExtent = 0.0f;  // thumbs: length along their track; 0: the track's thickness

  float FontSizeOrDefault() const { return fontSize > 0.0f ? fontSize : DefaultFontSize; }

  // The engine's default style of a kind, named after it ("box", "button", ...).
  static const GuiStyle& Default(GuiStyleKind kind);
  // A copy of `templateStyle` named `name`.
  static GuiStyle Named(const GuiStyle& templateStyle, std::string name);
};

}  // namespace Engine
