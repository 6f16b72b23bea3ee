#pragma once
// What the immediate-mode GUI drew in a frame's repaint pass, as plain data for the window
// (and tests) to read: rectangles of colour, textured rectangles (a sprite by name) and text
// runs, back to front, each with the clip rectangle it is drawn inside. Everything is in window
// pixels with the origin at the top-left and y down. Each command carries the sorting order it
// is drawn at among the canvases. Text and sprite names are copied into the list's own buffer,
// so the list stays valid until the next repaint; its memory is kept from frame to frame.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace Engine {

enum class GuiCommandKind : uint8_t { Rect, Texture, Text };

struct GuiCommand {
  GuiCommandKind kind = GuiCommandKind::Rect;
  Rect rect;         // rectangles and textures: the area; text: the line's box (origin at its top-left)
  Rect clip;         // drawn only inside this
  Color color;       // fill, texture tint or text colour
  float pixelSize = 0.0f;    // text
  int sortingOrder = 0;      // the layer among the canvases it is drawn in (Gui.h)
  uint32_t textOffset = 0;   // text or sprite name, in the list's buffer
  uint32_t textLength = 0;
};

struct GuiDrawList {
  std::vector<GuiCommand> commands;
  std::string strings;

  void Clear() {
    commands.clear();
    strings.clear();
  }
  std::string_view TextOf(const GuiCommand& command) const {
    return std::string_view(strings).substr(command.textOffset, command.textLength);
  }
  // Stores `text` in the buffer and returns its offset.
  uint32_t Store(std::string_view text) {
    const auto offset = static_cast<uint32_t>(strings.size());
    strings.append(text);
    return offset;
  }
};

}  // namespace Engine
