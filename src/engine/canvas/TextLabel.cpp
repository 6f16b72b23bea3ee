#include "engine/canvas/TextLabel.h"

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
  if (local.width > 0.0f) {
    scale = (c[3] - c[0]).Magnitude() / local.width;
  } else if (local.height > 0.0f) {
    scale = (c[1] - c[0]).Magnitude() / local.height;
  }
  if (!(scale > 0.0f)) return false;
  const Rect screen = rect->ScreenRect();
  box = Rect(screen.x, static_cast<float>(screenHeight) - screen.YMax(), screen.width, screen.height);
  pixelSize = fontSize * scale;
  return true;
}

const RichText& TextLabel::Rich() const {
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
  for (const TextLine& line : layout.Lines()) {
    if (line.end == line.begin) continue;
    UiCommand command;
    command.kind = UiCommandKind::Text;
    command.color = tinted;
    command.text = all.substr(line.begin, line.end - line.begin);
    command.origin = line.origin;
    command.pixelSize = pixelSize;
    list.commands.push_back(command);
  }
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

std::string_view TextLabel::LinkId(int index) const {
  const RichText& parsedLinks = Rich();
  if (index < 0 || static_cast<size_t>(index) >= parsedLinks.links.size()) return {};
  return parsedLinks.links[static_cast<size_t>(index)].id;
}

}  // namespace Engine
