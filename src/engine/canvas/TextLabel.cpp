#include "engine/canvas/TextLabel.h"

#include <array>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/UiDrawList.h"

namespace Engine {

void TextLabel::AppendTo(UiDrawList& list, Color tinted) const {
  const RectTransform* rect = GetRectTransform();
  if (!rect || text.empty() || tinted.a <= 0.0f) return;
  const std::array<Vector2, 4> c = rect->ScreenCorners();
  const Rect local = rect->LocalRect();
  // Pixels per canvas unit, as the rectangle is scaled on screen.
  float scale = 0.0f;
  if (local.width > 0.0f) {
    scale = (c[3] - c[0]).Magnitude() / local.width;
  } else if (local.height > 0.0f) {
    scale = (c[1] - c[0]).Magnitude() / local.height;
  }
  if (!(scale > 0.0f)) return;
  const Rect screen = rect->ScreenRect();
  UiCommand command;
  command.kind = UiCommandKind::Text;
  command.color = tinted;
  command.text = text;
  command.box = Rect(screen.x, static_cast<float>(list.screenHeight) - screen.YMax(), screen.width, screen.height);
  command.pixelSize = fontSize * scale;
  command.alignment = alignment;
  list.commands.push_back(command);
}

}  // namespace Engine
