#pragma once
// Draws commands of the immediate-mode GUI's draw list (engine/gui/GuiDrawList.h) into a Dear
// ImGui draw list: rectangles, textured rectangles (sprites by name) and text in the UI's font,
// each inside its clip rectangle.
#include <cstdint>

#include "engine/gui/GuiDrawList.h"

struct ImDrawList;

namespace Engine::Frontend {

class SpriteLibrary;
class UiRenderer;

// `count` commands from `first` (those the list holds).
void DrawGuiList(ImDrawList& draw, const GuiDrawList& list, uint32_t first, uint32_t count, const UiRenderer& fonts,
                 SpriteLibrary& sprites);

}  // namespace Engine::Frontend
