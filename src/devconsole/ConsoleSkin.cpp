/*
 * Builds the console's two ready-made style lists and finds styles by name through an index made
 * at the first lookup. Both factories fill only the list, so the skin they return has no index
 * yet. The index holds pointers into the list, and styles later pushed straight into the list are
 * not picked up by it; additions after the first lookup have to go through GetOrCreateStyle.
 */
#include "devconsole/ConsoleSkin.h"

#include <stdexcept>

namespace Corvane::Development::Console {

using Engine::GuiStyle;
using Engine::GuiStyleKind;

// A style that is already present is returned as it stands: the template and the skin's font size
// matter only when the name is missing.
Engine::GuiStyle& ConsoleSkin::GetOrCreateStyle(std::string_view styleName, const GuiStyle& templateStyle) {
  if (!styleMap) {
    std::map<std::string, GuiStyle*, std::less<>> map;
    for (GuiStyle& style : Styles)
      if (!map.emplace(style.name, &style).second)
        throw std::invalid_argument("An item with the same key has already been added. Key: " + style.name);
    // Stored only once it is complete, so a duplicate name leaves no partial index behind and the
    // next call throws again.
    styleMap = std::move(map);
  }
  if (const auto found = styleMap->find(styleName); found != styleMap->end()) return *found->second;
  // Growing a deque at its end leaves existing elements in place, which keeps the pointers in the
  // index and references handed out earlier usable.
  GuiStyle& created = Styles.emplace_back(GuiStyle::Named(templateStyle, std::string(styleName)));
  if (fontSize > 0.0f) created.fontSize = fontSize;
  styleMap->emplace(created.name, &created);
  return created;
}

ConsoleSkin ConsoleSkin::CreateAsset() {
  ConsoleSkin skin;
  const std::pair<const char*, GuiStyleKind> styles[] = {
      {"Box", GuiStyleKind::Box},       {"Label", GuiStyleKind::Label},
      {"Slider", GuiStyleKind::HorizontalSlider}, {"Slider Thumb", GuiStyleKind::HorizontalSliderThumb},
      {"Button", GuiStyleKind::Button}, {"Open Tab", GuiStyleKind::Box},
      {"Closed Tab", GuiStyleKind::Box}, {"Group Header", GuiStyleKind::Label},
      {"Text", GuiStyleKind::TextField}, {"Toggle", GuiStyleKind::Toggle},
  };
  for (const auto& [name, kind] : styles) skin.Styles.push_back(GuiStyle::Named(GuiStyle::Default(kind), name));
  return skin;
}

ConsoleSkin ConsoleSkin::CreateViewSkin() {
  ConsoleSkin skin;
  // The console's tints (drawing and background, 0.7 grey at 0.7 alpha by default) multiply every
  // colour, so these styles are given values above 1 to come out solid and bright.
  const Engine::Color text{1.43f, 1.43f, 1.43f, 1.43f};
  // Appends one style, with the shared text colour, at the end of the list. Under the default
  // drawing tint its 1.43 becomes 1.43 * 0.7, about 1.0, which is full brightness.
  const auto add = [&](const char* name, GuiStyleKind kind, Engine::Color background, Engine::Color pressed,
                       Engine::TextAnchor alignment) {
    GuiStyle style = GuiStyle::Named(GuiStyle::Default(kind), name);
    style.normalBackground = background;
    style.activeBackground = pressed;
    style.textColor = text;
    style.alignment = alignment;
    skin.Styles.push_back(std::move(style));
  };
  const Engine::Color control{0.45f, 0.45f, 0.5f, 1.8f};
  const Engine::Color pressed{0.8f, 0.8f, 0.85f, 1.8f};
  const Engine::Color none = Engine::Color::Clear();
  using Engine::TextAnchor;
  // Through the default tints (0.07 grey, 0.49 alpha together) a dark blue at about 0.86 alpha.
  add("Box", GuiStyleKind::Box, Engine::Color{0.45f, 0.55f, 0.85f, 1.75f}, none, TextAnchor::UpperCenter);
  add("Tab Open", GuiStyleKind::Box, Engine::Color{0.5f, 0.5f, 0.55f, 1.6f}, none, TextAnchor::MiddleCenter);
  // The view draws its close button with this style too, under a red tint, so a change here shows
  // there as well.
  add("Tab Closed", GuiStyleKind::Box, Engine::Color{0.6f, 0.6f, 0.65f, 2.0f}, pressed, TextAnchor::MiddleCenter);
  add("Button", GuiStyleKind::Button, control, pressed, TextAnchor::MiddleCenter);
  add("Toggle", GuiStyleKind::Toggle, control, pressed, TextAnchor::MiddleCenter);
  // Reaches the toggle through the end of the list, so this has to follow the call that adds it
  // directly.
  skin.Styles.back().onBackground = Engine::Color{0.3f, 0.6f, 0.35f, 1.8f};
  add("Label Prefix", GuiStyleKind::Label, none, none, TextAnchor::MiddleLeft);
  add("Label Centered", GuiStyleKind::Label, none, none, TextAnchor::MiddleCenter);
  add("Label", GuiStyleKind::Label, none, none, TextAnchor::MiddleLeft);
  add("Text Centered", GuiStyleKind::TextField, none, none, TextAnchor::MiddleCenter);
  add("Slider", GuiStyleKind::HorizontalSlider, Engine::Color{0.1f, 0.1f, 0.12f, 1.6f}, none, TextAnchor::MiddleLeft);
  add("Slider Thumb", GuiStyleKind::HorizontalSliderThumb, Engine::Color{0.9f, 0.9f, 0.95f, 2.0f}, Engine::Color::White() * 2.0f,
      TextAnchor::MiddleCenter);
  add("Scrollbar Vertical", GuiStyleKind::VerticalScrollbar, none, none, TextAnchor::MiddleLeft);
  add("Scrollbar Vertical Thumb", GuiStyleKind::VerticalScrollbarThumb, Engine::Color{0.8f, 0.8f, 0.85f, 1.6f},
      Engine::Color::White() * 2.0f, TextAnchor::MiddleCenter);
  return skin;
}

}  // namespace Corvane::Development::Console
