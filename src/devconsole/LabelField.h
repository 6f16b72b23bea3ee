#pragma once
// A line of text in the console: the label, style "Label", in the lower half of its two lines.
#include "devconsole/DevelopmentConsole.h"
#include "devconsole/GuiElementBase.h"

namespace Corvane::Development::Console::Runtime {

class LabelField : public GuiElementBase {
 public:
  explicit LabelField(std::string label) : GuiElementBase(std::move(label)) {}
  void OnDraw(Engine::Rect& rect, ConsoleSkin& skin) override;
  float GetContentHeight() const override { return 2 * DevelopmentConsole::Settings().PaddedLineHeight(); }
};

}  // namespace Corvane::Development::Console::Runtime
