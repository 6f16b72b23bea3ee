// Rich-text links: what is shown, and which bytes of it each link covers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/RichText.h"

namespace {

// Parses link markup and checks the shown text and the bytes each link covers. One RichText object
// parses the table's rows in turn, so a parse also has to clear what the row before left. Ranges
// count bytes of the shown text, not of the markup, and exclude their end: "the terms" after "Read
// " is 5 to 14.
struct Case {
  const char* markup;
  const char* shown;
  std::vector<Engine::TextLink> links;
};

TEST(RichText, TagsBecomeLinksOverTheShownText) {
  const Case cases[] = {
      {"plain", "plain", {}},
      {"Read <link=\"https://a.example/x?y=1\">the terms</link>.", "Read the terms.",
       {{5, 14, "https://a.example/x?y=1"}}},
      {"<link=one>A</link><link=two>B</link>", "AB", {{0, 1, "one"}, {1, 2, "two"}}},
      {"<link=open>runs to the end", "runs to the end", {{0, 15, "open"}}},
      {"<link=a>x<link=b>y</link>", "xy", {{0, 1, "a"}, {1, 2, "b"}}},  // a new link closes the old
      {"<link=empty></link>z", "z", {}},                                // shows nothing: dropped
      {"stray </link> and <b>bold</b>", "stray </link> and <b>bold</b>", {}},
      {"<link=\"unclosed>x", "<link=\"unclosed>x", {}},                 // not a tag: shown
      {"<link=has space>x</link>", "<link=has space>x</link>", {}},
      {"<link=\"\">y</link>", "y", {{0, 1, ""}}},
      {"2 < 3 <link=u>ok</link>", "2 < 3 ok", {{6, 8, "u"}}},
  };
  Engine::RichText rich;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.markup);
    rich.Parse(c.markup);
    EXPECT_EQ(rich.shown, c.shown);
    // Has to stop the test on a mismatch, as the loop below indexes both lists by the expected
    // size.
    ASSERT_EQ(rich.links.size(), c.links.size());
    for (size_t i = 0; i < c.links.size(); ++i) {
      EXPECT_EQ(rich.links[i].begin, c.links[i].begin);
      EXPECT_EQ(rich.links[i].end, c.links[i].end);
      EXPECT_EQ(rich.links[i].id, c.links[i].id);
    }
  }
}

TEST(RichText, ABytePositionFindsItsLink) {
  Engine::RichText rich;
  rich.Parse("ab<link=x>cd</link>e");
  // The shown text is "abcde" and the link covers bytes 2 and 3; positions outside it, -1
  // included, give -1.
  const int expected[] = {-1, -1, -1, 0, 0, -1};  // for -1 .. 4
  for (int index = -1; index < 5; ++index) EXPECT_EQ(rich.LinkAt(index), expected[index + 1]) << index;
}

}  // namespace
