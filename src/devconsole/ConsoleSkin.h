#pragma once
// The named widget styles of the console and the background drawn behind every group.
// GetOrCreateStyle builds its name map from `Styles` on first use (two styles of one name make
// it throw std::invalid_argument) and adds a missing style as a named copy of the template.
// References to styles stay valid while the skin lives (styles are never moved).
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/gui/GuiStyle.h"

namespace Corvane::Development::Console {

class ConsoleSkin {
 public:
  std::string background;  // sprite name; empty: a plain rectangle
  std::deque<Engine::GuiStyle> Styles;
  // Font size given to styles this skin creates (0: the template's).
  float fontSize = 0.0f;

  const std::string& Background() const { return background; }
  Engine::GuiStyle& GetOrCreateStyle(std::string_view styleName, const Engine::GuiStyle& templateStyle);

  // A new skin asset: ten styles, "Box", "Label", "Slider", "Slider Thumb", "Button", "Open Tab",
  // "Closed Tab", "Group Header", "Text", "Toggle".
  static ConsoleSkin CreateAsset();
  // The skin the built-in view draws with when the console has none: the default styles, with
  // the console's area as one dark translucent backdrop (through the default tints, about 85 %
  // opaque), so the controls read clearly over the game, which stays faintly visible beneath;
  // the scrollbar's track and the slider values get no background of their own.
  static ConsoleSkin CreateViewSkin();

 private:
  std::optional<std::map<std::string, Engine::GuiStyle*, std::less<>>> styleMap;
};

}  // namespace Corvane::Development::Console
