#pragma once
// A line (or lines) of text in a canvas rectangle. Defaults: empty text, white, font size 14 (in
// canvas units), centred; not a raycast target (labels are read, not touched; a touch on a label
// over a button passes to the button's image).
#include <string>

#include "engine/canvas/Graphic.h"

namespace Engine {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

class TextLabel : public Graphic {
 public:
  TextLabel() { raycastTarget = false; }

  std::string text;
  float fontSize = 14.0f;
  TextAnchor alignment = TextAnchor::MiddleCenter;

  // A text box: its screen rectangle and its font size in pixels (the canvas units scaled as
  // its rectangle is). Empty or clear text appends nothing.
  void AppendTo(UiDrawList& list, Color tinted) const override;
};

}  // namespace Engine
