#pragma once
// The size of the screen (or window) in pixels, set by the host.
namespace Engine {

struct Screen {
  static int Width();
  static int Height();
  static float Dpi();
  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
};

}  // namespace Engine
