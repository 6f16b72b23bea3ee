// The levels made on the CPU are the ones the GL driver makes itself, to the bit, so loading
// sprites this way leaves the picture as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "WindowTesting.h"
#include "frontend/Gl.h"
#include "frontend/MipChain.h"
#include "frontend/Window.h"

namespace {

using Engine::Frontend::MipLevel;
using Engine::Frontend::MipLevelsBelow;

TEST(MipChainGl, LevelsMatchWhatTheDriverGenerates) {
  DELVON_REQUIRE_DISPLAY();
  std::string error;
  Engine::Frontend::WindowOptions options;
  options.width = 64;
  options.height = 64;
  options.vsync = false;
  // The GL calls below need this window's context, so it has to stay open until the end of the
  // test.
  const auto window = Engine::Frontend::Window::Open(options, &error);
  ASSERT_TRUE(window) << error;

  // A fixed seed gives the same bytes on each run, so a mismatch can be repeated.
  std::mt19937 random(7);
  // The sprites' sizes, and odd ones whose samples fall between texels.
  const std::pair<int, int> sizes[] = {{256, 256}, {64, 64}, {100, 60}, {37, 91}, {255, 17}};
  for (const auto& [width, height] : sizes) {
    std::vector<uint8_t> picture(static_cast<size_t>(width * height * 4));
    for (uint8_t& byte : picture) byte = static_cast<uint8_t>(random());
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // An alignment of 1 means rows without padding, both for the upload and for reading back, as
    // the vectors hold them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, picture.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    // The list leaves out the full picture, so entry i is GL level i + 1. For 37x91 the driver's
    // levels run 18x45, 9x22, 4x11, 2x5, 1x2, 1x1.
    const std::vector<MipLevel> levels = MipLevelsBelow(picture.data(), width, height);
    for (size_t i = 0; i < levels.size(); ++i) {
      const auto level = static_cast<GLint>(i + 1);
      GLint glWidth = 0, glHeight = 0;
      glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &glWidth);
      glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &glHeight);
      // The sizes must stop the test when they differ: the buffer for reading back is sized from
      // the CPU's level, and a larger GL level would write past its end.
      ASSERT_EQ(glWidth, levels[i].width) << width << "x" << height << " level " << level;
      ASSERT_EQ(glHeight, levels[i].height) << width << "x" << height << " level " << level;
      std::vector<uint8_t> made(levels[i].rgba.size());
      glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, made.data());
      size_t differing = 0;
      for (size_t b = 0; b < made.size(); ++b) differing += made[b] != levels[i].rgba[b];
      EXPECT_EQ(differing, 0u) << width << "x" << height << " level " << level << " of "
                               << levels[i].width << "x" << levels[i].height;
    }
    GLint beyond = 0;
    // A level the driver never made reports width 0. For 64x64 the last level is 6, so level 7 is
    // asked for; a CPU chain that stopped early would find a real width here.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, static_cast<GLint>(levels.size() + 1), GL_TEXTURE_WIDTH, &beyond);
    EXPECT_EQ(beyond, 0) << width << "x" << height << ": the chain ends where the driver's does";
    glDeleteTextures(1, &texture);
  }
  // GL keeps an error until it is read, so one check at the end covers the calls for all the
  // sizes.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
