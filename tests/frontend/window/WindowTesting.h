#pragma once
// Helpers for the window tests: a display check, temporary folders and reading screenshots.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/math/Vector2.h"

namespace WindowTesting {

// Skips the test when there is no display to open a window on.
#define DELVON_REQUIRE_DISPLAY()                                                        \
  do {                                                                                  \
    const char* display = std::getenv("DISPLAY");                                       \
    const char* wayland = std::getenv("WAYLAND_DISPLAY");                               \
    if (!(display && *display) && !(wayland && *wayland)) GTEST_SKIP() << "no display"; \
  } while (false)

// A fresh folder for one test's files.
inline std::filesystem::path TempFolder(const std::string& name) {
  const auto folder = std::filesystem::path(::testing::TempDir()) / ("delvon-window-" + name);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

struct Rgb {
  int r = 0, g = 0, b = 0;
  int Brightness() const { return r + g + b; }
};

class Png {
 public:
  explicit Png(const std::filesystem::path& file) {
    pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 3);
  }
  ~Png() {
    if (pixels) stbi_image_free(pixels);
  }
  Png(const Png&) = delete;
  Png& operator=(const Png&) = delete;

  bool Loaded() const { return pixels != nullptr; }
  int Width() const { return width; }
  int Height() const { return height; }
  // The pixel at window coordinates (origin top-left).
  Rgb At(int x, int y) const {
    const stbi_uc* p =
        pixels + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    return {p[0], p[1], p[2]};
  }
  // The pixel at a screen point of the engine (pixels, origin bottom-left).
  Rgb AtScreen(Engine::Vector2 point) const {
    return At(static_cast<int>(point.x), height - 1 - static_cast<int>(point.y));
  }

 private:
  int width = 0, height = 0, channels = 0;
  stbi_uc* pixels = nullptr;
};

}  // namespace WindowTesting
