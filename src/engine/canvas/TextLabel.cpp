/*
 * Draws a label's text as runs of screen-space commands and maps screen points back to characters
 * and links. Drawing and hit testing both take the cached parse from Rich, get a pixel box and
 * letter size from ScreenBox, and build a TextLayout from them, so a hit lands on the glyph layout
 * that was drawn. Screen points arrive with y up, while the box and layout work with y down.
 * Offsets refer to the parsed `shown` text, not the raw `text`.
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
  // Measured along a side between two corners, so turning the rectangle on the screen leaves the
  // scale unchanged; the height serves only when there is no width. A side of 200 units spanning
  // 300 pixels gives 1.5.
  if (local.width > 0.0f) {
    scale = (c[3] - c[0]).Magnitude() / local.width;
  } else if (local.height > 0.0f) {
    scale = (c[1] - c[0]).Magnitude() / local.height;
  }
  // Written as a negated comparison so that NaN is rejected along with zero.
  if (!(scale > 0.0f)) return false;
  const Rect screen = rect->ScreenRect();
  // The top edge becomes y: on a 1080-pixel screen, bounds from 100 to 150 give a box at y 930.
  // For a turned rectangle these are the upright bounds of its corners.
  box = Rect(screen.x, static_cast<float>(screenHeight) - screen.YMax(), screen.width, screen.height);
  pixelSize = fontSize * scale;
  return true;
}

const RichText& TextLabel::Rich() const {
  // The flag forces the first parse even when `text` equals the initial `parsedText`.
  if (!parsed || parsedText != text) {
    parsedText = text;
    rich.Parse(text);
    parsed = true;
  }
  return rich;
}

namespace {

// The share of each channel of `base` that `tinted` keeps (1 where `base` has none).
Color TintOf(Color base, Color tinted) {
  // A base channel of 0.5 tinted to 0.25 yields 0.5; the zero case avoids a division by zero.
  const auto share = [](float from, float to) { return from > 0.0f ? to / from : 1.0f; };
  return {share(base.r, tinted.r), share(base.g, tinted.g), share(base.b, tinted.b), share(base.a, tinted.a)};
}

}  // namespace

void TextLabel::AppendTo(UiDrawList& list, Color tinted) const {
  Rect box;
  float pixelSize = 0.0f;
  const std::string_view all = Rich().shown;
  if (all.empty() || tinted.a <= 0.0f || !ScreenBox(list.screenHeight, box, pixelSize)) return;
  TextLayout& layout = list.textScratch;
  layout.Build(all, box, pixelSize, alignment, TextMetrics::Current());
  // Read after Rich() above has refreshed the parse, so the link ranges match `all`.
  const std::vector<TextLink>& links = rich.links;
  const TextMetrics& metrics = TextMetrics::Current();
  const Color link = linkColor * tinted;

  // Every run of the text, moved by `offset` pixels: in its own colours with the links'
  // underlines, or all in `rim`.
  const auto appendRuns = [&](Vector2 offset, const Color* rim) {
    for (const TextLine& line : layout.Lines()) {
      if (line.end == line.begin) continue;
      // A line is one run, or several where links begin or end inside it: link text is drawn in
      // the link colour and underlined.
      float x = line.origin.x + offset.x;
      const float y = line.origin.y + offset.y;
      uint32_t at = line.begin;
      while (at < line.end) {
        uint32_t end = line.end;
        bool inLink = false;
        for (const TextLink& textLink : links) {
          if (textLink.end <= at || textLink.begin >= end) continue;
          if (textLink.begin <= at) {
            inLink = true;
            end = std::min(end, textLink.end);
          } else {
            end = std::min(end, textLink.begin);
          }
        }
        UiCommand command;
        command.kind = UiCommandKind::Text;
        command.color = rim ? *rim : inLink ? link : tinted;
        command.text = all.substr(at, end - at);
        command.origin = {x, y};
        command.pixelSize = pixelSize;
        list.commands.push_back(command);
        float width = 0.0f;
        // Steps by decoded character, since one may take several offsets; the sum places both the
        // underline and the next run.
        for (size_t next = at; next < end;) {
          char32_t c = 0;
          next = TextLayout::NextCharacter(all, next, c);
          width += metrics.Advance(c, pixelSize);
        }
        if (inLink && !rim && width > 0.0f) {
          const float top = y + pixelSize * 0.92f;
          // At least one pixel thick: size 10 would give 0.6 and is raised to 1, size 50 gives 3.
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
  };

  // Dividing by the font size recovers the screen scale: width 2 at font size 20 drawn at 40
  // pixels gives a rim of 4.
  const float rimPixels = fontSize > 0.0f ? outlineWidth * pixelSize / fontSize : 0.0f;
  // The rim takes on only the change from `color` to `tinted`, so it fades with the label without
  // picking up the text's own colour.
  const Color rim = outlineColor * TintOf(color, tinted);
  if (rimPixels > 0.0f && rim.a > 0.0f) {
    // All the rim before any of the text, so no line's rim covers a neighbouring line's letters.
    const float d = rimPixels * 0.70710678f;
    for (const Vector2 offset : {Vector2(rimPixels, 0), Vector2(-rimPixels, 0), Vector2(0, rimPixels),
                                 Vector2(0, -rimPixels), Vector2(d, d), Vector2(-d, d), Vector2(d, -d), Vector2(-d, -d)})
      appendRuns(offset, &rim);
  }
  appendRuns({0, 0}, nullptr);
}

int TextLabel::CharacterIndexAt(Vector2 screenPoint) const {
  const int screenHeight = Screen::Height();
  Rect box;
  float pixelSize = 0.0f;
  const std::string_view shown = Rich().shown;
  if (shown.empty() || !ScreenBox(screenHeight, box, pixelSize)) return -1;
  TextLayout layout;
  layout.Build(shown, box, pixelSize, alignment, TextMetrics::Current());
  return layout.IndexAt(shown, {screenPoint.x, static_cast<float>(screenHeight) - screenPoint.y},
                        TextMetrics::Current());
}

int TextLabel::LinkIndexAt(Vector2 screenPoint) const { return Rich().LinkAt(CharacterIndexAt(screenPoint)); }

// The range check runs against the links of the current text; a negative index is tested before
// the unsigned cast, and one out of range yields an empty view.
std::string_view TextLabel::LinkId(int index) const {
  const RichText& parsedLinks = Rich();
  if (index < 0 || static_cast<size_t>(index) >= parsedLinks.links.size()) return {};
  return parsedLinks.links[static_cast<size_t>(index)].id;
}

}  // namespace Engine
