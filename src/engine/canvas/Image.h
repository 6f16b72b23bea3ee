#pragma once
// A picture in a canvas rectangle: a plain rectangle of `color` or the named `sprite` tinted by
// it. A filled image shows only the `FillAmount()` share of itself (progress bars, timers).
// Defaults: white, fill amount 1, simple (not filled), horizontal fill, raycast target on.
#include <string>

#include "engine/canvas/Graphic.h"

namespace Engine {

enum class ImageType { Simple, Filled };
// Horizontal fills from the left, Vertical from the bottom, Radial360 clockwise from the top.
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  // The picture the renderer draws in the rectangle; empty draws a plain rectangle.
  std::string sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;

  // Fill share in [0, 1]; values outside are clamped and NaN reads as 0.
  float FillAmount() const { return fillAmount; }
  void SetFillAmount(float value);

  // A triangle fan over its (possibly turned) rectangle, cut to its fill amount when filled
  // (horizontal from the left, vertical from the bottom, radial clockwise from the top), with
  // texture coordinates of its sprite. A fully clear image (a touch area) and an empty fill
  // append nothing.
  void AppendTo(UiDrawList& list, Color tinted) const override;

 private:
  float fillAmount = 1.0f;
};

}  // namespace Engine
