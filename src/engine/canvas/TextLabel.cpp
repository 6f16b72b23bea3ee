/*
 * Draws a label as text runs and finds the character or link under a screen point. Drawing and hit
 * testing both take the parsed text from Rich() and the pixel box from ScreenBox(), then build a
 * TextLayout with the same alignment and metrics, so a hit matches what is drawn. Layout works
 * with y down, so screen points and rectangles, which have y up, are flipped on the way in.
 */
#include "engine/canvas/TextLabel.h"

#include <algorithm>
#include <array>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/UiDrawList.h"
#include "engine/platform/Screen.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextMetrics.h"

namespace Engine {

bool TextLabel::ScreenBox(int screenHeight, Rect& box, float& pixelSize) const {
  const RectTransform* rect = GetRectTransform();
  if (!rect) return false;
  const std::array<Vector2, 4> c = rect->ScreenCorners();
  const Rect local = rect->LocalRect();
  // Pixels per canvas unit, as the rectangle is scaled on screen.
  float scale = 0.0f;
  // The bottom edge's length on screen against its local width gives the scale, which also holds
  // for a rotated rectangle: 200 units spanning 400 pixels give 2, so font size 14 becomes 28
  // pixels. A rectangle without width falls back to its left edge.
  if (local.width > 0.0f) {
    scale = (c[3] - c[0]).Magnitude() / local.width;
  } else if (local.height > 0.0f) {
    scale = (c[1] - c[0]).Magnitude() / local.height;
  }
  // Written as a negation so that NaN is rejected along with zero.
  if (!(scale > 0.0f)) return false;
  const Rect screen = rect->ScreenRect();
  box = Rect(screen.x, static_cast<float>(screenHeight) - screen.YMax(), screen.width, screen.height);
  pixelSize = fontSize * scale;
  return true;
}

const RichText& TextLabel::Rich() const {
  // The flag is needed besides the comparison: an empty text equals the initial parsedText
  // although nothing has been parsed yet.
  if (!parsed || parsedText != text) {
    parsedText = text;
    rich.Parse(text);
    parsed = true;
  }
  return rich;
}

void TextLabel::AppendTo(UiDrawList& list, Color tinted) const {
  Rect box;
  float pixelSize = 0.0f;
  const std::string_view all = Rich().shown;
  if (all.empty() || tinted.a <= 0.0f || !ScreenBox(list.screenHeight, box, pixelSize)) return;
  TextLayout& layout = list.textScratch;
  layout.Build(all, box, pixelSize, alignment, TextMetrics::Current());
  // Reading `rich` directly is valid because Rich() has refreshed it above.
  const std::vector<TextLink>& links = rich.links;
  const TextMetrics& metrics = TextMetrics::Current();
  for (const TextLine& line : layout.Lines()) {
    if (line.end == line.begin) continue;
    // A line is one run, or several where links begin or end inside it: link text is drawn in
    // the link colour and underlined.
    float x = line.origin.x;
    uint32_t at = line.begin;
    while (at < line.end) {
      uint32_t end = line.end;
      bool inLink = false;
      // Finds where the run starting at `at` must stop. With a link over bytes 9 to 14 of an
      // 18-byte line, the runs are 0 to 9, 9 to 14 and 14 to 18. The stop is always beyond `at`,
      // so the outer loop advances.
      for (const TextLink& link : links) {
        if (link.end <= at || link.begin >= end) continue;
        if (link.begin <= at) {
          inLink = true;
          end = std::min(end, link.end);
        } else {
          end = std::min(end, link.begin);
        }
      }
      UiCommand command;
      command.kind = UiCommandKind::Text;
      command.color = inLink ? Color(linkColor.r * tinted.r, linkColor.g * tinted.g, linkColor.b * tinted.b,
                                     linkColor.a * tinted.a)
                             : tinted;
      command.text = all.substr(at, end - at);
      command.origin = {x, line.origin.y};
      command.pixelSize = pixelSize;
      list.commands.push_back(command);
      float width = 0.0f;
      // Steps by character, not byte, and sums the advances; the next run starts where this one
      // ends.
      for (size_t next = at; next < end;) {
        char32_t c = 0;
        next = TextLayout::NextCharacter(all, next, c);
        width += metrics.Advance(c, pixelSize);
      }
      if (inLink && width > 0.0f) {
        const float top = line.origin.y + pixelSize * 0.92f;
        // The thickness is 6% of the font size but at least one pixel, which takes over below
        // about 17 pixels.
        const float bottom = top + std::max(1.0f, pixelSize * 0.06f);
        UiCommand underline;
        underline.kind = UiCommandKind::Shape;
        underline.color = command.color;
        underline.firstVertex = static_cast<uint32_t>(list.vertices.size());
        underline.vertexCount = 4;
        list.vertices.push_back({{x, top}, {0, 0}});
        list.vertices.push_back({{x + width, top}, {1, 0}});
        list.vertices.push_back({{x + width, bottom}, {1, 1}});
        list.vertices.push_back({{x, bottom}, {0, 1}});
        list.commands.push_back(underline);
      }
      x += width;
      at = end;
    }
  }
}

int TextLabel::CharacterIndexAt(Vector2 screenPoint) const {
  const int screenHeight = Screen::Height();
  Rect box;
  float pixelSize = 0.0f;
  const std::string_view shown = Rich().shown;
  if (shown.empty() || !ScreenBox(screenHeight, box, pixelSize)) return -1;
  // A local layout serves here, as there is no draw list to lend its scratch one.
  TextLayout layout;
  layout.Build(shown, box, pixelSize, alignment, TextMetrics::Current());
  return layout.IndexAt(shown, {screenPoint.x, static_cast<float>(screenHeight) - screenPoint.y},
                        TextMetrics::Current());
}

int TextLabel::LinkIndexAt(Vector2 screenPoint) const { return Rich().LinkAt(CharacterIndexAt(screenPoint)); }

std::string_view TextLabel::LinkId(int index) const {
  const RichText& parsedLinks = Rich();
  // A miss reported as -1 by LinkIndexAt() may be passed straight in and yields an empty
  // identifier.
  if (index < 0 || static_cast<size_t>(index) >= parsedLinks.links.size()) return {};
  return parsedLinks.links[static_cast<size_t>(index)].id;
}

}  // namespace Engine
