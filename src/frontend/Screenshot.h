#pragma once
// Pictures of the window: reading back the frame just drawn and writing it as a PNG.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace Engine::Frontend {

// An RGBA picture, rows from the top.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

// Reverses the row order of a packed picture in place (GL reads rows from the bottom up).
void FlipRows(std::vector<uint8_t>& pixels, int width, int height, int channels);

// Reads the default framebuffer's back buffer (what was just drawn, before it is presented).
Picture ReadFramebuffer(int width, int height);

// Writes the picture as a PNG; logs one error line and returns false on failure.
bool WritePng(const std::filesystem::path& file, const Picture& picture);

}  // namespace Engine::Frontend
