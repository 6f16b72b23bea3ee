// Sprites read beside the main thread before the first frame are the pictures a sprite read on
// first use would be: the same texture levels and clear areas; a name whose file came later, or
// has none, is still served as it would be without the read-ahead.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

#include "WindowTesting.h"
#include "engine/core/Log.h"
#include "frontend/Gl.h"
#include "frontend/MipChain.h"
#include "frontend/SpriteLibrary.h"
#include "frontend/Window.h"

namespace {

using Engine::Frontend::SpriteLibrary;

// A 16 x 8 picture, clear but for a block at x 4..9, y 2..5 whose colour changes across it.
std::vector<uint8_t> Picture() {
  std::vector<uint8_t> rgba(16 * 8 * 4, 0);
  for (int y = 2; y <= 5; ++y)
    for (int x = 4; x <= 9; ++x) {
      uint8_t* p = &rgba[static_cast<size_t>((y * 16 + x) * 4)];
      p[0] = static_cast<uint8_t>(x * 25);
      p[1] = static_cast<uint8_t>(y * 40);
      p[2] = 200;
      p[3] = static_cast<uint8_t>(100 + x * 10);
    }
  return rgba;
}

std::vector<uint8_t> Level(unsigned texture, int level, int width, int height) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 4));
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

TEST(SpriteLibraryWindow, ReadAheadPicturesAreTheOnesReadOnFirstUse) {
  DELVON_REQUIRE_DISPLAY();
  const auto folder = WindowTesting::TempFolder("sprite-library");
  const std::vector<uint8_t> picture = Picture();
  ASSERT_TRUE(stbi_write_png((folder / "block.png").string().c_str(), 16, 8, 4, picture.data(), 16 * 4));

  Engine::Frontend::WindowOptions options;
  options.width = 64;
  options.height = 64;
  options.vsync = false;
  std::string error;
  const auto window = Engine::Frontend::Window::Open(options, &error);
  ASSERT_TRUE(window) << error;
  Engine::LogCapture log;
  {
    SpriteLibrary ahead(folder), onUse(folder);
    ahead.Preload();
    const unsigned a = ahead.Texture("block"), b = onUse.Texture("block");
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    // Every level, the smaller ones made on the CPU.
    const std::vector<Engine::Frontend::MipLevel> levels = Engine::Frontend::MipLevelsBelow(picture.data(), 16, 8);
    EXPECT_EQ(Level(a, 0, 16, 8), picture);
    for (size_t i = 0; i < levels.size(); ++i) {
      const int level = static_cast<int>(i) + 1;
      EXPECT_EQ(Level(a, level, levels[i].width, levels[i].height), levels[i].rgba) << "level " << level;
      EXPECT_EQ(Level(a, level, levels[i].width, levels[i].height), Level(b, level, levels[i].width, levels[i].height))
          << "level " << level;
    }
    const Engine::Frontend::OpaqueBounds bounds = ahead.OpaqueArea("block");
    EXPECT_FLOAT_EQ(bounds.uMin, 4.0f / 16);
    EXPECT_FLOAT_EQ(bounds.uMax, 10.0f / 16);
    EXPECT_FLOAT_EQ(bounds.vMin, 2.0f / 8);
    EXPECT_FLOAT_EQ(bounds.vMax, 6.0f / 8);
    EXPECT_EQ(bounds.width, onUse.OpaqueArea("block").width);

    // A picture that reached the folder after the read-ahead is read when first named.
    ASSERT_TRUE(stbi_write_png((folder / "late.png").string().c_str(), 16, 8, 4, picture.data(), 16 * 4));
    EXPECT_NE(ahead.Texture("late"), 0u);
    EXPECT_TRUE(log.Texts(Engine::LogLevel::Error).empty());
    // And a name without a file is logged once and has no texture.
    EXPECT_EQ(ahead.Texture("nothing"), 0u);
    EXPECT_EQ(ahead.Texture("nothing"), 0u);
    EXPECT_EQ(log.Texts(Engine::LogLevel::Error).size(), 1u);
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(SpriteLibraryWindow, ALibraryGoneBeforeItsReadAheadEndsWaitsForIt) {
  // The read-ahead writes into the library: destroying it first must wait, not free under it
  // (the sanitizers' build shows a write after free if not).
  const auto folder = WindowTesting::TempFolder("sprite-library-early");
  const std::vector<uint8_t> picture = Picture();
  for (int i = 0; i < 20; ++i)
    ASSERT_TRUE(stbi_write_png((folder / ("block" + std::to_string(i) + ".png")).string().c_str(), 16, 8, 4,
                               picture.data(), 16 * 4));
  for (int round = 0; round < 5; ++round) {
    SpriteLibrary library(folder);
    library.Preload();
  }
}

}  // namespace
