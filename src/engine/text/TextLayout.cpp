/*
 * Breaks UTF-8 text into lines that fit a box and maps points back to bytes. Build measures
 * characters through NextCharacter and the metrics, cuts the lines as byte ranges, then places
 * them once the widest line and the line count are known. IndexAt walks those stored lines again,
 * so it depends on the Build before it.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>

#include "engine/canvas/UiDrawList.h"
#include "engine/text/TextMetrics.h"

namespace Engine {

size_t TextLayout::NextCharacter(std::string_view text, size_t at, char32_t& codepoint) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  int extra = 0;
  char32_t value = lead;
  if (lead >= 0xF0 && lead < 0xF8) {
    extra = 3;
    value = lead & 0x07;
  } else if (lead >= 0xE0) {
    extra = 2;
    value = lead & 0x0F;
  } else if (lead >= 0xC0) {
    extra = 1;
    value = lead & 0x1F;
  } else if (lead >= 0x80) {
    extra = -1;  // a continuation byte on its own
  }
  if (extra == 0) {
    codepoint = value;
    return at + 1;
  }
  if (extra < 0 || at + static_cast<size_t>(extra) >= text.size()) {  // stray or cut short
    codepoint = U'\uFFFD';
    return at + 1;
  }
  for (int i = 1; i <= extra; ++i) {
    const unsigned char next = byte(at + static_cast<size_t>(i));
    if ((next & 0xC0) != 0x80) {
      // Only the lead byte is consumed, so a valid character right after it still decodes by
      // itself, and the caller's loop still moves forward.
      codepoint = U'\uFFFD';
      return at + 1;
    }
    // Each continuation byte adds six bits: C3 A9 starts with 3, then gives 3 * 64 + 41 = 233,
    // which is U+00E9.
    value = (value << 6) | (next & 0x3F);
  }
  codepoint = value;
  return at + 1 + static_cast<size_t>(extra);
}

void TextLayout::Build(std::string_view text, const Rect& box, float pixelSize, TextAnchor alignment,
                       const TextMetrics& metrics) {
  lines.clear();
  size = pixelSize;
  if (text.empty() || !(pixelSize > 0.0f)) return;
  const float wrap = std::max(box.width, 1.0f);
  const auto widthOf = [&](size_t from, size_t to) {
    float width = 0.0f;
    char32_t c = 0;
    for (size_t at = from; at < to;) {
      at = NextCharacter(text, at, c);
      width += metrics.Advance(c, pixelSize);
    }
    return width;
  };
  const auto emit = [&](size_t from, size_t to) {
    lines.push_back({static_cast<uint32_t>(from), static_cast<uint32_t>(to), widthOf(from, to), {}});
  };

  // Greedy, word by word: `lineEnd` is the end of the last word on the line (still `lineStart`
  // while it has none), and a break swallows the spaces before the next word.
  size_t paragraph = 0;
  for (;;) {
    const size_t newline = std::min(text.find('\n', paragraph), text.size());
    size_t lineStart = paragraph, lineEnd = paragraph, at = paragraph;
    while (at < newline) {
      size_t wordEnd = at;
      while (wordEnd < newline && text[wordEnd] != ' ') ++wordEnd;
      size_t next = wordEnd;
      while (next < newline && text[next] == ' ') ++next;
      // Measured from the line's start, inner spaces included. With room for 5 equally wide
      // characters, "aa bb cc" becomes bytes 0 to 5 and 6 to 8.
      const float withWord = widthOf(lineStart, wordEnd);
      if (withWord <= wrap) {
        lineEnd = wordEnd;
        at = next;
      } else if (lineEnd > lineStart) {
        emit(lineStart, lineEnd);
        // The position stays on the word that did not fit, so the next round tries it on the new
        // line.
        lineStart = lineEnd = at;
      } else {
        // Alone and still too wide: as many characters as fit, at least one, then the rest.
        size_t cut = lineStart;
        float width = 0.0f;
        char32_t c = 0;
        while (cut < wordEnd) {
          const size_t after = NextCharacter(text, cut, c);
          width += metrics.Advance(c, pixelSize);
          // The first character is taken even when too wide; without that, the cut would not move
          // and the loop would not end.
          if (cut > lineStart && width > wrap) break;
          cut = after;
        }
        if (cut >= wordEnd) {  // one character wider than the box: it takes a line of its own
          lineEnd = wordEnd;
          at = next;
          continue;
        }
        emit(lineStart, cut);
        lineStart = lineEnd = at = cut;
      }
    }
    // Runs for an empty paragraph too, so a blank line keeps its place with width 0.
    emit(lineStart, lineEnd);
    if (newline >= text.size()) break;
    paragraph = newline + 1;
    if (paragraph == text.size()) break;  // a newline at the very end starts no line
  }

  float widest = 0.0f;
  for (const TextLine& line : lines) widest = std::max(widest, line.width);
  const Vector2 block =
      UiDrawList::AlignBlock(box, {widest, pixelSize * static_cast<float>(lines.size())}, alignment);
  const float share = UiDrawList::HorizontalShare(alignment);
  for (size_t i = 0; i < lines.size(); ++i) {
    TextLine& line = lines[i];
    // Each line uses its own slack in the box: with a share of 0.5, a line of 60 in a box of 100
    // starts 20 in.
    line.origin = {box.x + (box.width - line.width) * share, block.y + pixelSize * static_cast<float>(i)};
  }
}

int TextLayout::IndexAt(std::string_view text, Vector2 point, const TextMetrics& metrics) const {
  for (const TextLine& line : lines) {
    if (point.y < line.origin.y || point.y >= line.origin.y + size) continue;
    float x = line.origin.x;
    char32_t c = 0;
    for (size_t at = line.begin; at < line.end;) {
      const size_t after = NextCharacter(text, at, c);
      const float advance = metrics.Advance(c, size);
      // The range is half-open, so a point on the edge between two characters belongs to the
      // right-hand one.
      if (point.x >= x && point.x < x + advance) return static_cast<int>(at);
      x += advance;
      at = after;
    }
  }
  return -1;
}

}  // namespace Engine
