#include "frontend/Screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace Engine::Frontend {

void FlipRows(std::vector<uint8_t>& pixels, int width, int height, int channels) {
  const size_t stride = static_cast<size_t>(width) * static_cast<size_t>(channels);
  if (pixels.size() < stride * static_cast<size_t>(height)) return;
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<size_t>(top)),
                     pixels.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<size_t>(top + 1)),
                     pixels.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<size_t>(bottom)));
}

Picture ReadFramebuffer(int width, int height) {
  Picture picture{width, height,
                  std::vector<uint8_t>(static_cast<size_t>(width) * static_cast<size_t>(height) * 4)};
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());
  FlipRows(picture.rgba, width, height, 4);
  // The window has no use for alpha: a picture of it is opaque.
  for (size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
  return picture;
}

bool WritePng(const std::filesystem::path& file, const Picture& picture) {
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgba.size() < static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4) {
    Log::Error("Could not write the screenshot {0}: the picture is empty", file.string());
    return false;
  }
  if (file.has_parent_path()) {
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
  }
  if (!stbi_write_png(file.string().c_str(), picture.width, picture.height, 4, picture.rgba.data(),
                      picture.width * 4)) {
    Log::Error("Could not write the screenshot {0}", file.string());
    return false;
  }
  return true;
}

}  // namespace Engine::Frontend
