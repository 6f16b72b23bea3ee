#include "devconsole/ConsoleSkin.h"

#include <stdexcept>

namespace Corvane::Development::Console {

using Engine::GuiStyle;
using Engine::GuiStyleKind;

Engine::GuiStyle& ConsoleSkin::GetOrCreateStyle(std::string_view styleName, const GuiStyle& templateStyle) {
  if (!styleMap) {
    std::map<std::string, GuiStyle*, std::less<>> map;
    for (GuiStyle& style : Styles)
      if (!map.emplace(style.name, &style).second)
        throw std::invalid_argument("An item with the same key has already been added. Key: " + style.name);
    styleMap = std::move(map);
  }
  if (const auto found = styleMap->find(styleName); found != styleMap->end()) return *found->second;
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

}  // namespace Corvane::Development::Console
