#pragma once
// Rich text as labels carry it: `<link="ID">shown text</link>` marks a link whose identifier
// (an address, say) is ID; everything else is shown as it stands. Parsing yields the text to
// show, without the tags, and the links as byte ranges of that text.
//
// Forms: the identifier in double quotes (`<link="https://a.example">`) or bare up to the `>`
// (`<link=ID>`). A link not closed runs to the end of the text; a new `<link=…>` inside a link
// closes it first; a `</link>` outside a link, or any other tag, is shown as text. Links that
// show no text are dropped.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct TextLink {
  uint32_t begin = 0;  // byte range in RichText::shown
  uint32_t end = 0;
  std::string id;
};

struct RichText {
  std::string shown;
  std::vector<TextLink> links;

  // Replaces the contents with the parse of `markup`; keeps the buffers.
  void Parse(std::string_view markup);
  // The link whose shown text holds byte `index`, or -1.
  int LinkAt(int index) const;
};

}  // namespace Engine
