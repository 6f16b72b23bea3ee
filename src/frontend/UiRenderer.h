#pragma once
// Draws a frame's UI list over the 3D picture through Dear ImGui's draw lists: shapes (plain or
// with their sprite), meshes, and text in the shipped font, wrapped to its box and aligned. Dear ImGui
// reads its mouse from the engine's input (not from the system pointer), so scripted input
// reaches its windows too. Needs the window's current GL context (Gl.h) for its whole life.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/canvas/UiDrawList.h"
#include "engine/gui/GuiDrawList.h"

struct ImFont;
struct ImDrawList;

namespace Engine::Frontend {

class SpriteLibrary;

class UiRenderer {
 public:
  UiRenderer();
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Loads the font from `assets`/fonts (Dear ImGui's own font, logged, when it is missing) and
  // sets up the GPU side; false (reason in `error`) when it cannot. Shapes take their pictures
  // from `sprites`, which must outlive the renderer.
  bool Initialize(const std::filesystem::path& assets, SpriteLibrary& sprites, std::string* error);
  // The immediate-mode GUI's list, when given, is drawn over the canvases (GuiRenderer.h).
  void Render(const UiDrawList& list, int pixelWidth, int pixelHeight, float deltaSeconds,
              const GuiDrawList* gui = nullptr);

  // The loaded font closest above a pixel size.
  ImFont* FontFor(float pixelSize) const;

 private:
  void DrawShape(ImDrawList& draw, const UiDrawList& list, const UiCommand& command);
  void DrawMesh(ImDrawList& draw, const UiDrawList& list, const UiCommand& command);
  void DrawText(ImDrawList& draw, const UiCommand& command);

  SpriteLibrary* sprites = nullptr;
  std::unique_ptr<class DrawDataRenderer> drawData;
  ImFont* fonts[3] = {nullptr, nullptr, nullptr};
  bool started = false;
};

}  // namespace Engine::Frontend
