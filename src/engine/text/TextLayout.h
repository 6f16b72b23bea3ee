#pragma once
// Lays a text out in a box: paragraphs at '\n', each wrapped at spaces to the box's width (a
// word wider than the box is broken between characters, at least one per line), the spaces at a
// break swallowed, every line one font size high, the block placed in the box by its alignment
// and each line aligned on its own. Text is UTF-8; a malformed byte counts as one character.
//
// Positions are window pixels with the origin at the top-left and y down, like the UI list.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/canvas/TextLabel.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace Engine {

class TextMetrics;

struct TextLine {
  uint32_t begin = 0;  // byte range of the line in the text
  uint32_t end = 0;
  float width = 0.0f;  // pixels
  Vector2 origin;      // top-left corner of the line
};

class TextLayout {
 public:
  // Replaces the lines with those of `text` in `box` at `pixelSize`; nothing for an empty text or
  // a size of 0 or less.
  void Build(std::string_view text, const Rect& box, float pixelSize, TextAnchor alignment,
             const TextMetrics& metrics);

  const std::vector<TextLine>& Lines() const { return lines; }
  float PixelSize() const { return size; }

  // The byte index of the character whose box holds `point`, or -1 when none does. `text` and
  // `metrics` are the ones the layout was built with.
  int IndexAt(std::string_view text, Vector2 point, const TextMetrics& metrics) const;

  // Decodes the UTF-8 character starting at `text[at]` (U+FFFD for a malformed byte) and
  // returns the byte after it.
  static size_t NextCharacter(std::string_view text, size_t at, char32_t& codepoint);

 private:
  std::vector<TextLine> lines;
  float size = 0.0f;
};

}  // namespace Engine
