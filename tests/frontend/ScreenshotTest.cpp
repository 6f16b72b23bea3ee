// Screenshots: rows read bottom-up are turned over, and the PNG holds the exact pixels.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "frontend/Screenshot.h"

namespace {

using Engine::Frontend::FlipRows;
using Engine::Frontend::Picture;
using Engine::Frontend::WritePng;

TEST(Screenshot, FlipRowsTurnsThePictureUpsideDown) {
  std::vector<uint8_t> odd{1, 2, 3, 4, 5, 6};  // three rows of two one-channel pixels
  FlipRows(odd, 2, 3, 1);
  EXPECT_EQ(odd, (std::vector<uint8_t>{5, 6, 3, 4, 1, 2}));
  std::vector<uint8_t> even{1, 1, 2, 2};
  FlipRows(even, 1, 2, 2);
  EXPECT_EQ(even, (std::vector<uint8_t>{2, 2, 1, 1}));
}

TEST(Screenshot, APngReadsBackPixelForPixel) {
  const auto file = std::filesystem::path(::testing::TempDir()) / "delvon-shot" / "picture.png";
  Picture picture{3, 2, {}};
  for (int i = 0; i < 6; ++i)
    picture.rgba.insert(picture.rgba.end(),
                        {static_cast<uint8_t>(i * 40), static_cast<uint8_t>(255 - i), 7, 255});
  ASSERT_TRUE(WritePng(file, picture));
  int w = 0, h = 0, n = 0;
  stbi_uc* back = stbi_load(file.string().c_str(), &w, &h, &n, 4);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(std::vector<uint8_t>(back, back + 24), picture.rgba);
  stbi_image_free(back);
  std::filesystem::remove_all(file.parent_path());
}

TEST(Screenshot, AFailedWriteIsLoggedAsAnError) {
  Engine::LogCapture capture;
  const Picture picture{1, 1, {0, 0, 0, 255}};
  EXPECT_FALSE(WritePng("/proc/no-such-folder/shot.png", picture));
  EXPECT_FALSE(WritePng(std::filesystem::path(::testing::TempDir()) / "empty.png", Picture{}));
  EXPECT_EQ(capture.Texts(Engine::LogLevel::Error).size(), 2u);
}

}  // namespace
