/*
 * Saves the tint in force on one of two process-wide stacks before setting a new one, so the
 * matching pop restores what the caller had. The stacks are independent: drawing and background
 * pushes may overlap, but pushes and pops of one kind must pair up.
 */
#include "devconsole/GuiColors.h"

#include "engine/gui/Gui.h"

namespace Corvane::Development::Console {
namespace {

std::vector<Engine::Color>& ColorStack() {
  static std::vector<Engine::Color> stack;
  return stack;
}
std::vector<Engine::Color>& BackgroundColorStack() {
  static std::vector<Engine::Color> stack;
  return stack;
}

}  // namespace

void GuiColors::PushGuiColor(Engine::Color color) {
  ColorStack().push_back(Engine::Gui::DrawingColor());
  Engine::Gui::SetDrawingColor(color);
}

void GuiColors::PopGuiColor() {
  if (ColorStack().empty()) return;
  Engine::Gui::SetDrawingColor(ColorStack().back());
  ColorStack().pop_back();
}

void GuiColors::PushBackgroundColor(Engine::Color color) {
  BackgroundColorStack().push_back(Engine::Gui::BackgroundColor());
  Engine::Gui::SetBackgroundColor(color);
}

void GuiColors::PopBackgroundColor() {
  if (BackgroundColorStack().empty()) return;
  Engine::Gui::SetBackgroundColor(BackgroundColorStack().back());
  BackgroundColorStack().pop_back();
}

// Forgets the saved tints without restoring them, so the tints now set in the GUI stay as they
// are.
void GuiColors::ResetStaticState() {
  ColorStack().clear();
  BackgroundColorStack().clear();
}

size_t GuiColors::Depth() { return ColorStack().size() + BackgroundColorStack().size(); }

}  // namespace Corvane::Development::Console
