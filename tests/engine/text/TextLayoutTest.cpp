// Text layout: wrapping at spaces, long words broken, paragraphs, alignment, UTF-8, and which
// character lies under a point.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/text/TextLayout.h"
#include "engine/text/TextMetrics.h"

namespace {

using Engine::Rect;
using Engine::TextAnchor;
using Engine::TextLayout;
using Engine::Vector2;

// Every character half the font size wide: at size 20, ten pixels a character.
class EvenMetrics final : public Engine::TextMetrics {
 public:
  float Advance(char32_t, float pixelSize) const override { return pixelSize * 0.5f; }
};

std::vector<std::string> LinesOf(std::string_view text, float width, TextAnchor anchor = TextAnchor::UpperLeft) {
  TextLayout layout;
  layout.Build(text, Rect(0, 0, width, 200), 20.0f, anchor, EvenMetrics());
  std::vector<std::string> lines;
  for (const auto& line : layout.Lines()) lines.emplace_back(text.substr(line.begin, line.end - line.begin));
  return lines;
}

TEST(TextLayout, WrapsAtSpacesAndBreaksWordsWiderThanTheBox) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* text;
    float width;
    Lines lines;
  };
  const Case cases[] = {
      {"one two three", 70, {"one two", "three"}},       // "one two" is exactly 70
      {"one two three", 69, {"one", "two", "three"}},
      {"aa    bb", 30, {"aa", "bb"}},                    // the break swallows the spaces
      {"abcdefghij", 35, {"abc", "def", "ghi", "j"}},    // too wide alone: broken between characters
      {"ab", 5, {"a", "b"}},                             // at least one character a line
      {"a\n\nb", 100, {"a", "", "b"}},                   // an empty paragraph keeps its line
      {"a\n", 100, {"a"}},                               // a newline at the end starts no line
      {"x yy\nzz", 30, {"x", "yy", "zz"}},
      {"", 100, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(LinesOf(c.text, c.width), c.lines) << '"' << c.text << "\" in " << c.width;
}

TEST(TextLayout, TheBlockSitsInTheBoxByItsAlignmentAndEachLineAlignsOnItsOwn) {
  TextLayout layout;
  const Rect box(100, 50, 100, 80);
  layout.Build("aaaa bb", box, 20.0f, TextAnchor::MiddleRight, EvenMetrics());  // 70 px: one line
  ASSERT_EQ(layout.Lines().size(), 1u);
  layout.Build("aaaaaaaa bb", box, 20.0f, TextAnchor::MiddleRight, EvenMetrics());
  ASSERT_EQ(layout.Lines().size(), 2u);
  // Two lines of 20 px in 80: the block starts 20 px down; each line ends at the box's right.
  EXPECT_EQ(layout.Lines()[0].origin, Vector2(120, 70));
  EXPECT_EQ(layout.Lines()[1].origin, Vector2(180, 90));
  EXPECT_EQ(layout.Lines()[1].width, 20.0f);
  layout.Build("aaaaaaaa bb", box, 20.0f, TextAnchor::LowerCenter, EvenMetrics());
  EXPECT_EQ(layout.Lines()[0].origin, Vector2(110, 90));
  EXPECT_EQ(layout.Lines()[1].origin, Vector2(140, 110));
}

TEST(TextLayout, Utf8CharactersCountOnceAndMalformedBytesOneEach) {
  // "é" is two bytes, "€" three; a lone continuation byte and a cut-short lead are one each.
  const std::string text = "\xC3\xA9\xE2\x82\xAC\x80\xE2\x82";
  TextLayout layout;
  layout.Build(text, Rect(0, 0, 1000, 20), 20.0f, TextAnchor::UpperLeft, EvenMetrics());
  ASSERT_EQ(layout.Lines().size(), 1u);
  EXPECT_EQ(layout.Lines()[0].width, 50.0f);  // 2 + 1 + 2 characters
  char32_t c = 0;
  EXPECT_EQ(TextLayout::NextCharacter(text, 0, c), 2u);
  EXPECT_EQ(c, U'\u00E9');
  EXPECT_EQ(TextLayout::NextCharacter(text, 2, c), 5u);
  EXPECT_EQ(c, U'\u20AC');
  EXPECT_EQ(TextLayout::NextCharacter(text, 5, c), 6u);
  EXPECT_EQ(c, U'\uFFFD');
}

TEST(TextLayout, ThePointFindsTheCharacterUnderIt) {
  const std::string text = "ab cd\nef";
  TextLayout layout;
  const EvenMetrics metrics;
  layout.Build(text, Rect(10, 10, 200, 100), 20.0f, TextAnchor::UpperLeft, metrics);
  struct Case {
    Vector2 point;
    int index;
  };
  const Case cases[] = {
      {{10, 10}, 0},   {{29.9f, 29.9f}, 1}, {{35, 15}, 2},  // the space is a character too
      {{55, 15}, 4},   {{65, 15}, -1},                      // past the line's end
      {{15, 35}, 6},   {{25, 30}, 7},       {{15, 50}, -1}, {{5, 15}, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(layout.IndexAt(text, c.point, metrics), c.index) << c.point.x << "," << c.point.y;
}

}  // namespace
