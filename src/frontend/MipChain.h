#pragma once
// A picture's smaller levels made on the CPU. Asking the GL to make them costs little per
// picture, but the first request has a software renderer compile its blit shader: about a
// hundred milliseconds of the first frame. The levels are the ones Mesa's software renderer
// makes, to the bit, so the picture does not change.
#include <cstdint>
#include <vector>

namespace Engine::Frontend {

// One level of an RGBA8 picture, rows top first.
struct MipLevel {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

// The level below one of `width` x `height` texels: half its size in each direction (rounded
// down, at least 1); each texel is the bilinear sample of the level above at its centre, with
// 8-bit weights (its fraction times 256, rounded) and each lerp rounded to nearest, first
// across and then down. For even sizes that is the mean of a 2 x 2 block.
MipLevel HalveLevel(const uint8_t* rgba, int width, int height);

// Every level below the picture, down to 1 x 1 (none for a 1 x 1 picture or an empty one).
std::vector<MipLevel> MipLevelsBelow(const uint8_t* rgba, int width, int height);

}  // namespace Engine::Frontend
