#pragma once
// Stacks of GUI tints, so nested drawing can change the drawing or background tint and put it
// back. A pop on an empty stack changes nothing.
#include <vector>

#include "engine/math/Color.h"

namespace Corvane::Development::Console {

struct GuiColors {
  static void PushGuiColor(Engine::Color color);
  static void PopGuiColor();
  static void PushBackgroundColor(Engine::Color color);
  static void PopBackgroundColor();
  static void ResetStaticState();
  static size_t Depth();  // both stacks together (tests check they balance)
};

}  // namespace Corvane::Development::Console
