/*
 * Shrinks RGBA8 pictures by halves with integer bilinear filtering, each level made from the one
 * above it. Taps works out once per axis which two texels to read and how to weigh them, and
 * HalveLevel blends the four texels where a row tap and a column tap meet. MipLevelsBelow repeats
 * that until both sides are 1.
 */
#include "frontend/MipChain.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace Engine::Frontend {
namespace {

// Where each texel of the smaller level samples along one axis: the texel to its left (or
// above) and the 8-bit weight of the next one.
struct Tap {
  int first;
  int second;
  int weight;
};

std::vector<Tap> Taps(int from, int to) {
  std::vector<Tap> taps(static_cast<size_t>(to));
  for (int i = 0; i < to; ++i) {
    // Centres line up with centres: from 5 texels to 2, the first lands at 0.5 * 5 / 2 - 0.5 =
    // 0.75, which reads texels 0 and 1 with weight 192.
    const float at = (static_cast<float>(i) + 0.5f) * static_cast<float>(from) / static_cast<float>(to) - 0.5f;
    const float floor = std::floor(at);
    const int first = static_cast<int>(floor);
    taps[static_cast<size_t>(i)] = {std::clamp(first, 0, from - 1), std::clamp(first + 1, 0, from - 1),
                                    static_cast<int>((at - floor) * 256.0f + 0.5f)};
  }
  return taps;
}

// Adding 128 before the shift rounds to nearest: from 10 to 13 at weight 128 is 10 + (512 >> 8) =
// 12.
int Lerp(int a, int b, int weight) { return a + (((b - a) * weight + 128) >> 8); }

}  // namespace

MipLevel HalveLevel(const uint8_t* rgba, int width, int height) {
  MipLevel level;
  if (!rgba || width < 1 || height < 1) return level;
  level.width = std::max(1, width / 2);
  level.height = std::max(1, height / 2);
  level.rgba.resize(static_cast<size_t>(level.width) * static_cast<size_t>(level.height) * 4);
  const std::vector<Tap> across = Taps(width, level.width), down = Taps(height, level.height);
  const auto texel = [&](int x, int y) { return rgba + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4; };
  uint8_t* out = level.rgba.data();
  for (const Tap& row : down) {
    for (const Tap& column : across) {
      const uint8_t* a = texel(column.first, row.first);
      const uint8_t* b = texel(column.second, row.first);
      const uint8_t* c = texel(column.first, row.second);
      const uint8_t* d = texel(column.second, row.second);
      for (int channel = 0; channel < 4; ++channel) {
        const int top = Lerp(a[channel], b[channel], column.weight);
        const int bottom = Lerp(c[channel], d[channel], column.weight);
        *out++ = static_cast<uint8_t>(Lerp(top, bottom, row.weight));
      }
    }
  }
  return level;
}

std::vector<MipLevel> MipLevelsBelow(const uint8_t* rgba, int width, int height) {
  std::vector<MipLevel> levels;
  if (!rgba || width < 1 || height < 1) return levels;
  // The bit width is one more than the levels needed: 8 gives 4, for the sizes 4, 2 and 1.
  levels.reserve(static_cast<size_t>(std::bit_width(static_cast<unsigned>(std::max(width, height)))));
  const uint8_t* above = rgba;
  while (width > 1 || height > 1) {
    levels.push_back(HalveLevel(above, width, height));
    above = levels.back().rgba.data();
    width = levels.back().width;
    height = levels.back().height;
  }
  return levels;
}

}  // namespace Engine::Frontend
