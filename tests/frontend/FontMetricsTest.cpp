// The advances the engine lays text out with headless are the shipped font's own.
#include <gtest/gtest.h>
#include <stb_truetype.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/text/TextMetrics.h"

namespace {

TEST(FontMetrics, TheBakedAdvancesAreTheShippedFontsAtEverySize) {
  const std::filesystem::path file = std::filesystem::path(DELVON_SOURCE_ASSETS) / "fonts" / "DejaVuSans.ttf";
  std::ifstream in(file, std::ios::binary);
  ASSERT_TRUE(in) << file;
  const std::vector<unsigned char> data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  stbtt_fontinfo font;
  ASSERT_TRUE(stbtt_InitFont(&font, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)));
  const Engine::TextMetrics& baked = Engine::TextMetrics::Baked();
  for (float size : {18.0f, 36.0f, 72.0f}) {
    // The window's font sizes are heights from ascender to descender, as here.
    const float scale = stbtt_ScaleForPixelHeight(&font, size);
    // Outside ASCII every character advances as the replacement character does.
    int replacement = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&font, 0xFFFD, &replacement, &bearing);
    for (char32_t c : {U'\uFFFD', U'\u00E9', U'\u20AC'})
      EXPECT_NEAR(baked.Advance(c, size), static_cast<float>(replacement) * scale, 1e-3f);
    for (char32_t c = 32; c < 127; ++c) {
      int advance = 0, bearing = 0;
      stbtt_GetCodepointHMetrics(&font, static_cast<int>(c), &advance, &bearing);
      EXPECT_NEAR(baked.Advance(c, size), static_cast<float>(advance) * scale, 1e-3f) << static_cast<char>(c);
    }
  }
}

}  // namespace
