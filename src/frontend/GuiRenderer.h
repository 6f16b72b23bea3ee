#pragma once
// Draws the immediate-mode GUI's draw list (engine/gui/GuiDrawList.h) into a Dear ImGui draw
// list, over the canvases: rectangles, textured rectangles (sprites by name) and text in the
// UI's font, each inside its clip rectangle.
#include "engine/gui/GuiDrawList.h"

struct ImDrawList;

namespace Engine::Frontend {

class SpriteLibrary;
class UiRenderer;

void DrawGuiList(ImDrawList& draw, const GuiDrawList& list, const UiRenderer& fonts, SpriteLibrary& sprites);

}  // namespace Engine::Frontend
