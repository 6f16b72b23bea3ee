/*
 * Holds the screen size and density in one static state, with defaults that apply until the host
 * sets them.
 */
#include "engine/platform/Screen.h"

#include <algorithm>

namespace Engine {
namespace {

struct ScreenState {
  int width = 1280;
  int height = 720;
  float dpi = 96;
};

ScreenState& State() {
  static ScreenState state;
  return state;
}

}  // namespace

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }
float Screen::Dpi() { return State().dpi; }
void Screen::SetSize(int width, int height) {
  // At least 1, so dividing by the width or height cannot divide by zero.
  State().width = std::max(1, width);
  State().height = std::max(1, height);
}
void Screen::SetDpi(float dpi) { State().dpi = dpi > 0 ? dpi : 96; }

}  // namespace Engine
