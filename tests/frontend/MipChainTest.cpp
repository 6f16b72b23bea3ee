/*
 * Checks the halving of RGBA pictures, first one level at a time and then down the whole chain,
 * against results worked out by hand. Results are whole bytes, so where and in what order the
 * filter rounds is part of what is expected. The table of single halvings puts its values in the
 * red channel alone, with one helper to build such a picture and one to read it back.
 * MipLevelsBelow feeds each level into the next, so a rounding in one level carries on into those
 * below.
 */
#include "frontend/MipChain.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Engine::Frontend::HalveLevel;
using Engine::Frontend::MipLevel;
using Engine::Frontend::MipLevelsBelow;

// A picture of one channel's values (the others 0) in a row-major grid.
std::vector<uint8_t> Red(const std::vector<int>& values) {
  std::vector<uint8_t> rgba;
  // Alpha is 0 too, so a filter that weighted colours by alpha would lose the red and fail the
  // table.
  for (int v : values) rgba.insert(rgba.end(), {static_cast<uint8_t>(v), 0, 0, 0});
  return rgba;
}

std::vector<int> RedOf(const MipLevel& level) {
  std::vector<int> values;
  for (size_t i = 0; i < level.rgba.size(); i += 4) values.push_back(level.rgba[i]);
  return values;
}

// A side halves rounding down but never below one: 5 gives 2, 3 gives 1 and 1 stays 1.
struct HalveCase {
  const char* what;
  int width, height;
  std::vector<int> red;
  int smallerWidth, smallerHeight;
  std::vector<int> expected;
};

TEST(MipChain, EachTexelIsTheRoundedBilinearSampleAtItsCentre) {
  // The centre of texel i falls at (i + 0.5) * size / smaller size - 0.5 in the picture above. For
  // 2 to 1 that is 0.5, an even blend of both texels; for 3 to 1 it is exactly 1, so the outer
  // texels have no say.
  const HalveCase cases[] = {
      {"an even block is its mean", 2, 2, {10, 20, 30, 40}, 1, 1, {25}},
      // 0.75 and 127.5: each lerp rounds half up, across first and then down.
      {"a mean of three quarters rounds up", 2, 2, {0, 1, 1, 1}, 1, 1, {1}},
      {"falling halves round up as rising ones do", 2, 2, {255, 0, 255, 0}, 1, 1, {128}},
      {"rising halves", 2, 2, {0, 255, 0, 255}, 1, 1, {128}},
      // Across first: rows 0 and 2, then 1; down first would give columns 1 and 2, then 2.
      {"the rows are blended before the columns", 2, 2, {0, 0, 1, 3}, 1, 1, {1}},
      {"an odd row's middle texel is sampled alone", 3, 1, {7, 100, 9}, 1, 1, {100}},
      // Five to two: the centres fall at 0.75 and 3.25, weights 192 and 64 of 256.
      {"off-centre samples weigh their neighbours", 5, 1, {0, 200, 0, 0, 100}, 2, 1, {150, 25}},
      {"a column halves as a row does", 1, 4, {0, 100, 200, 250}, 1, 2, {50, 225}},
      {"a 1 x 1 picture stays one texel", 1, 1, {42}, 1, 1, {42}},
  };
  for (const HalveCase& c : cases) {
    const std::vector<uint8_t> picture = Red(c.red);
    const MipLevel smaller = HalveLevel(picture.data(), c.width, c.height);
    EXPECT_EQ(smaller.width, c.smallerWidth) << c.what;
    EXPECT_EQ(smaller.height, c.smallerHeight) << c.what;
    EXPECT_EQ(RedOf(smaller), c.expected) << c.what;
  }
}

TEST(MipChain, ChannelsAreFilteredApart) {
  const std::vector<uint8_t> picture = {255, 0, 10, 255, 0, 255, 20, 255, 255, 0, 30, 0, 0, 255, 40, 0};
  const MipLevel smaller = HalveLevel(picture.data(), 2, 2);
  // Alpha is averaged like the colours and does not weight them: blue is 25, the mean of all four
  // texels, where leaving out the two with alpha 0 would give 15.
  EXPECT_EQ(smaller.rgba, (std::vector<uint8_t>{128, 128, 25, 128}));
}

// The picture itself is not among the levels, so 1 x 1 has none. A side that reaches one stays
// there while the other goes on halving, as in 3 x 1 to 1 x 1.
TEST(MipChain, LevelsGoDownToOneTexel) {
  struct Case {
    int width, height;
    std::vector<std::pair<int, int>> sizes;
  };
  const Case cases[] = {
      {256, 256, {{128, 128}, {64, 64}, {32, 32}, {16, 16}, {8, 8}, {4, 4}, {2, 2}, {1, 1}}},
      {100, 60, {{50, 30}, {25, 15}, {12, 7}, {6, 3}, {3, 1}, {1, 1}}},
      {37, 1, {{18, 1}, {9, 1}, {4, 1}, {2, 1}, {1, 1}}},
      {1, 1, {}},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> picture(static_cast<size_t>(c.width * c.height * 4), 200);
    const std::vector<MipLevel> levels = MipLevelsBelow(picture.data(), c.width, c.height);
    std::vector<std::pair<int, int>> sizes;
    for (const MipLevel& level : levels) {
      sizes.emplace_back(level.width, level.height);
      // Weights that did not add up to one would shift the 200 a little more at each level.
      EXPECT_EQ(level.rgba, std::vector<uint8_t>(static_cast<size_t>(level.width * level.height * 4), 200))
          << c.width << "x" << c.height << ": a flat picture stays flat";
    }
    EXPECT_EQ(sizes, c.sizes) << c.width << "x" << c.height;
  }
}

TEST(MipChain, EachLevelIsMadeFromTheOneAbove) {
  // 0 0 0 1 halves to 0 1 (a half rounded up), then to 1; the mean of the picture, 0.25, is 0.
  const std::vector<uint8_t> picture = Red({0, 0, 0, 1});
  const std::vector<MipLevel> levels = MipLevelsBelow(picture.data(), 4, 1);
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(RedOf(levels[0]), (std::vector<int>{0, 1}));
  EXPECT_EQ(RedOf(levels[1]), (std::vector<int>{1}));
}

TEST(MipChain, NoPictureGivesNoLevels) {
  EXPECT_TRUE(MipLevelsBelow(nullptr, 4, 4).empty());
  const std::vector<uint8_t> picture(16, 1);
  // The buffer is real here, so the zero side alone has to stop the work.
  EXPECT_TRUE(MipLevelsBelow(picture.data(), 0, 4).empty());
  EXPECT_TRUE(HalveLevel(picture.data(), 2, 0).rgba.empty());
}

}  // namespace
