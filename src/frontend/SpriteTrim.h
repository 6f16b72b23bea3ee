#pragma once
// Leaving a picture's clear border out of a sprite shape: its pixels blend to nothing, yet on a
// software renderer each costs a filtered texture read and a blend (the joystick's arrow is 1 %
// of its square).
#include "engine/canvas/UiDrawList.h"

namespace Engine::Frontend {

// The part of a picture that is not fully clear, in texture coordinates (0..1, v down the
// file's rows), and the picture's size in texels.
struct OpaqueBounds {
  float uMin = 0, vMin = 0, uMax = 1, vMax = 1;
  int width = 0, height = 0;
};

// The bounds of the texels of an RGBA picture (rows top first) whose alpha is not 0; the whole
// picture when none is.
OpaqueBounds FindOpaqueBounds(const unsigned char* rgba, int width, int height);

// Writes to `out` the four corners of the shape `in` cut down to the opaque part of its picture
// and returns true; false (and nothing written) when there is nothing to leave out or the shape
// is not one it can cut: four corners of one colour on a parallelogram whose corners take the
// corners of a texture rectangle. The kept part reaches two texels past the opaque texels, or
// two pixels' worth of texels when the picture is drawn smaller, so filtering sees what it saw
// before and the picture is unchanged.
bool TrimClearBorder(const UiVertex* in, const OpaqueBounds& opaque, UiVertex* out);

}  // namespace Engine::Frontend
