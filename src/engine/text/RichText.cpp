/*
 * Splits markup into plain text and link ranges in one forward scan. A recognised opening tag
 * starts a link at the current length of the shown text, and a closing tag, another opening tag or
 * the end of the markup finishes it. Anything else is copied byte by byte.
 */
#include "engine/text/RichText.h"

namespace Engine {
namespace {

constexpr std::string_view OpenTag = "<link=";
constexpr std::string_view CloseTag = "</link>";

// The `<link=…>` tag at `markup[at]`: its identifier and the byte after it; false when none is there.
bool ReadOpenTag(std::string_view markup, size_t at, std::string_view& id, size_t& after) {
  if (markup.substr(at, OpenTag.size()) != OpenTag) return false;
  size_t from = at + OpenTag.size();
  if (from < markup.size() && markup[from] == '"') {
    const size_t quote = markup.find('"', from + 1);
    // The closing quote must be followed at once by the closing bracket; otherwise the tag is
    // refused and stays text.
    if (quote == std::string_view::npos || quote + 1 >= markup.size() || markup[quote + 1] != '>') return false;
    id = markup.substr(from + 1, quote - from - 1);
    after = quote + 2;
    return true;
  }
  const size_t close = markup.find('>', from);
  if (close == std::string_view::npos) return false;
  id = markup.substr(from, close - from);
  // One of these characters means this is no bare identifier, so the tag is shown as text.
  if (id.find_first_of(" \"<") != std::string_view::npos) return false;
  after = close + 1;
  return true;
}

}  // namespace

void RichText::Parse(std::string_view markup) {
  shown.clear();
  links.clear();
  bool open = false;
  const auto closeLink = [&] {
    if (!open) return;
    open = false;
    links.back().end = static_cast<uint32_t>(shown.size());
    // For an a, a link over bc and a d, the shown text is abcd and the link covers bytes 1 to 3,
    // end excluded.
    if (links.back().end == links.back().begin) links.pop_back();
  };
  for (size_t at = 0; at < markup.size();) {
    std::string_view id;
    size_t after = 0;
    if (markup[at] == '<' && ReadOpenTag(markup, at, id, after)) {
      closeLink();
      links.push_back({static_cast<uint32_t>(shown.size()), 0, std::string(id)});
      open = true;
      at = after;
    } else if (open && markup.substr(at, CloseTag.size()) == CloseTag) {
      closeLink();
      at += CloseTag.size();
    } else {
      shown.push_back(markup[at++]);
    }
  }
  closeLink();
}

int RichText::LinkAt(int index) const {
  if (index < 0) return -1;
  const auto at = static_cast<uint32_t>(index);
  for (size_t i = 0; i < links.size(); ++i)
    if (at >= links[i].begin && at < links[i].end) return static_cast<int>(i);
  return -1;
}

}  // namespace Engine
