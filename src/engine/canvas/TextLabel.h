#pragma once
// A line (or lines) of text in a canvas rectangle, wrapped to its width and aligned in it (see
// TextLayout), measured by the installed TextMetrics. Defaults: empty text, white, font size 14
// (in canvas units), centred; not a raycast target (labels are read, not touched; a touch on a
// label over a button passes to the button's image).
#include <string>

#include "engine/canvas/Graphic.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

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

  // One text run per laid-out line, at the font size in pixels (the canvas units scaled as the
  // rectangle is). Empty or clear text appends nothing.
  void AppendTo(UiDrawList& list, Color tinted) const override;

  // The byte index in `text` of the character drawn under a screen point (pixels, origin
  // bottom-left), or -1.
  int CharacterIndexAt(Vector2 screenPoint) const;

 private:
  // The text's box in window pixels (y down) and its font size in pixels, for a screen of
  // `screenHeight` pixels; false when the label is not laid out on screen.
  bool ScreenBox(int screenHeight, Rect& box, float& pixelSize) const;
};

}  // namespace Engine
