#pragma once
// World quads with a clear middle (the detector's rings) are drawn without it: every pixel of a
// quad costs a filtered texture read and a blend on a software renderer, and a ring's hole is
// more than a third of its square.
#include <cstdint>
#include <vector>

#include "engine/render/FramePacket.h"

namespace Engine::Frontend {

// How far a picture is clear from its middle: the radius, in half sizes of the picture (1 at
// the middle of an edge), of the largest circle about the middle that no texel with alpha
// above 0 reaches into; 0 when the middle texel itself is not clear.
struct ClearMiddle {
  float radius = 0;
  int width = 0, height = 0;
};

ClearMiddle FindClearMiddle(const unsigned char* rgba, int width, int height);

// Appends one quad (position, texture coordinates and colour per vertex, 9 floats) and its
// triangles to the lists: the whole square, or, when its picture is the whole texture and has
// a clear middle wide enough, the square less a polygon inside the clear circle. The polygon
// keeps a margin of texels for filtering: four texels, and four times the texels per pixel when
// the quad is drawn smaller than its picture (`pixelsPerHalfSize`: the fewest screen pixels
// from the quad's middle to an edge), so the picture is what the whole square gave.
void AppendQuad(const WorldQuad& quad, const ClearMiddle& middle, float pixelsPerHalfSize, std::vector<float>& vertices,
                std::vector<uint32_t>& indices);

inline constexpr int QuadVertexFloats = 9;

}  // namespace Engine::Frontend
