/*
 * Replays a range of GUI commands, in list order, into a Dear ImGui draw list. At most one clip
 * rectangle pushed here is open at a time: it is swapped when a command's clip differs and popped
 * at the end, so the caller's clip stack comes back as it was.
 */
#include "frontend/GuiRenderer.h"

#include <imgui.h>

#include <algorithm>
#include <cstdint>

#include "frontend/SpriteLibrary.h"
#include "frontend/UiRenderer.h"

namespace Engine::Frontend {
namespace {

ImU32 ToImColor(Color c) {
  // Out-of-range channels are clamped first, and adding 0.5 rounds to nearest: 0.5 gives 127.5 +
  // 0.5 = 128.
  auto channel = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return IM_COL32(channel(c.r), channel(c.g), channel(c.b), channel(c.a));
}

}  // namespace

void DrawGuiList(ImDrawList& draw, const GuiDrawList& list, uint32_t first, uint32_t count, const UiRenderer& fonts,
                 SpriteLibrary& sprites) {
  // Consecutive commands of one clip rectangle share a draw call.
  bool clipped = false;
  Rect current;
  // A `first` past the end of the list draws nothing.
  const size_t end = std::min<size_t>(list.commands.size(), size_t{first} + count);
  for (size_t i = first; i < end; ++i) {
    const GuiCommand& command = list.commands[i];
    if (command.clip.width <= 0.0f || command.clip.height <= 0.0f) continue;
    // `clipped` is tested first because `current` holds no pushed rectangle until the first push.
    if (!clipped || command.clip != current) {
      if (clipped) draw.PopClipRect();
      // The final `true` intersects the clip with the one already on the draw list's stack.
      draw.PushClipRect(ImVec2(command.clip.XMin(), command.clip.YMin()),
                        ImVec2(command.clip.XMax(), command.clip.YMax()), true);
      current = command.clip;
      clipped = true;
    }
    const ImVec2 min(command.rect.XMin(), command.rect.YMin());
    const ImVec2 max(command.rect.XMax(), command.rect.YMax());
    switch (command.kind) {
      case GuiCommandKind::Rect:
        draw.AddRectFilled(min, max, ToImColor(command.color));
        break;
      case GuiCommandKind::Texture:
        // A texture of 0 falls back to a plain rectangle in the command's colour.
        if (const unsigned texture = sprites.Texture(list.TextOf(command))) {
          draw.AddImage(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(texture)), min, max, ImVec2(0, 0),
                        ImVec2(1, 1), ToImColor(command.color));
        } else {
          draw.AddRectFilled(min, max, ToImColor(command.color));
        }
        break;
      case GuiCommandKind::Text: {
        ImFont* font = fonts.FontFor(command.pixelSize);
        const std::string_view text = list.TextOf(command);
        if (font && command.pixelSize > 0.0f && !text.empty())
          draw.AddText(font, command.pixelSize, min, ToImColor(command.color), text.data(), text.data() + text.size());
        break;
      }
    }
  }
  if (clipped) draw.PopClipRect();
}

}  // namespace Engine::Frontend
