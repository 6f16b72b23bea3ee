#pragma once
// A line (or lines) of text in a canvas rectangle, wrapped to its width and aligned in it (see
// TextLayout), measured by the installed TextMetrics. The text may hold rich-text links
// (`<link="ID">shown</link>`, see RichText): the tags are not shown, and a point on the screen
// finds the link drawn there. Defaults: empty text, white, font size 14
// (in canvas units), centred; not a raycast target (labels are read, not touched; a touch on a
// label over a button passes to the button's image).
#include <string>

#include "engine/canvas/Graphic.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/text/RichText.h"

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
  Color linkColor{0.45f, 0.72f, 1.0f, 1.0f};  // link text and its underline, times the tint
  // A rim around the glyphs, `outlineWidth` canvas units thick (scaled as the text is), so that
  // the text reads over whatever lies behind it. 0 (the default) draws none. The rim is dimmed
  // as the text is: each channel by the share the tint leaves of the label's colour.
  float outlineWidth = 0.0f;
  Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};

  // One text run per laid-out line, at the font size in pixels (the canvas units scaled as the
  // rectangle is); a line with links is split into runs at their ends, the link runs in
  // `linkColor` and underlined. With an outline, every run is first drawn eight times in the
  // outline colour, moved by the outline's width in pixels along the axes and the diagonals,
  // all of them before the text itself. Empty or clear text appends nothing.
  void AppendTo(UiDrawList& list, Color tinted) const override;

  // The byte index in the shown text (Rich().shown) of the character drawn under a screen point
  // (pixels, origin bottom-left), or -1.
  int CharacterIndexAt(Vector2 screenPoint) const;

  // The text as shown and its links, parsed again only when `text` has changed.
  const RichText& Rich() const;
  // The index of the link drawn under a screen point (pixels, origin bottom-left; no camera is
  // needed for a screen-space canvas), or -1.
  int LinkIndexAt(Vector2 screenPoint) const;
  // The identifier of link `index`; empty when there is no such link.
  std::string_view LinkId(int index) const;

 private:
  mutable RichText rich;
  mutable std::string parsedText;
  mutable bool parsed = false;

  // The text's box in window pixels (y down) and its font size in pixels, for a screen of
  // `screenHeight` pixels; false when the label is not laid out on screen.
  bool ScreenBox(int screenHeight, Rect& box, float& pixelSize) const;
};

}  // namespace Engine
