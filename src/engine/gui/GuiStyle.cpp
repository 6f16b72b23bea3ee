/*
 * Builds one table of default control styles and hands out references to its entries, or renamed
 * copies of any style. The table is made on the first request and stays constant afterwards, so a
 * caller who wants a variation alters a copy.
 */
#include "engine/gui/GuiStyle.h"

#include <array>

namespace Engine {
namespace {

GuiStyle Make(const char* name, Color normal, Color active, TextAnchor alignment, float padding) {
  GuiStyle style;
  style.name = name;
  style.normalBackground = normal;
  style.activeBackground = active;
  style.alignment = alignment;
  style.padding = padding;
  return style;
}

std::array<GuiStyle, 13> MakeDefaults() {
  const Color panel{0.22f, 0.22f, 0.22f, 0.9f};
  const Color control{0.35f, 0.35f, 0.35f, 1.0f};
  const Color pressed{0.55f, 0.55f, 0.55f, 1.0f};
  const Color track{0.15f, 0.15f, 0.15f, 1.0f};
  const Color thumb{0.75f, 0.75f, 0.75f, 1.0f};
  // The rows must follow the order of GuiStyleKind, because Default uses the enum value as the
  // index: Button is 2 and picks the third row. A new kind needs its row at the matching position
  // and a larger size wherever this array type is written.
  std::array<GuiStyle, 13> styles{
      Make("box", panel, Color::Clear(), TextAnchor::UpperCenter, 4),
      Make("label", Color::Clear(), Color::Clear(), TextAnchor::UpperLeft, 2),
      Make("button", control, pressed, TextAnchor::MiddleCenter, 4),
      Make("toggle", control, pressed, TextAnchor::MiddleCenter, 4),
      Make("textfield", track, Color::Clear(), TextAnchor::MiddleLeft, 4),
      Make("window", Color::Clear(), Color::Clear(), TextAnchor::UpperCenter, 0),
      Make("scrollview", Color::Clear(), Color::Clear(), TextAnchor::UpperLeft, 0),
      Make("horizontalslider", track, Color::Clear(), TextAnchor::MiddleLeft, 0),
      Make("horizontalsliderthumb", thumb, Color::White(), TextAnchor::MiddleCenter, 0),
      Make("verticalslider", track, Color::Clear(), TextAnchor::MiddleLeft, 0),
      Make("verticalsliderthumb", thumb, Color::White(), TextAnchor::MiddleCenter, 0),
      Make("verticalscrollbar", track, Color::Clear(), TextAnchor::MiddleLeft, 0),
      Make("verticalscrollbarthumb", thumb, Color::White(), TextAnchor::MiddleCenter, 0),
  };
  // Set apart because Make takes no colour for the on state; the other styles keep it clear, which
  // means their normal background.
  styles[static_cast<size_t>(GuiStyleKind::Toggle)].onBackground = Color{0.3f, 0.55f, 0.3f, 1.0f};
  return styles;
}

}  // namespace

const GuiStyle& GuiStyle::Default(GuiStyleKind kind) {
  static const std::array<GuiStyle, 13> defaults = MakeDefaults();
  return defaults[static_cast<size_t>(kind)];
}

GuiStyle GuiStyle::Named(const GuiStyle& templateStyle, std::string styleName) {
  GuiStyle copy = templateStyle;
  copy.name = std::move(styleName);
  return copy;
}

}  // namespace Engine
