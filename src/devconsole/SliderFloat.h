#pragma once
// A plain float slider: caption at the left, the engine's default slider showing the value
// rounded to `snap`; the dragged result, rounded to `snap`, becomes the value. Steps below 0.01
// become 0.01.
#include "devconsole/GuiElement.h"

namespace Corvane::Development::Console {

class SliderFloat : public GuiElement<float> {
 public:
  float min = 0, max = 1, snap = 0.01f;
  float value = 0;  // the raw slider result of the last draw

  SliderFloat(std::string label, float min, float max, float snap, std::function<void(float)> valueChanged,
              std::function<float()> updateValue);
  SliderFloat(std::string label, float min, float max, float start, float snap,
              std::function<void(float)> valueChanged);

  void OnDraw(Engine::Rect& rect, ConsoleSkin& skin) override;
};

}  // namespace Corvane::Development::Console
