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
#include "engine/render/FramePacket.h"

struct ImFont;
struct ImFontAtlas;
struct ImDrawList;

namespace Engine::Frontend {

class SpriteLibrary;

// The shipped font at the UI's baked sizes with its glyphs drawn into an atlas: the slow part of
// the UI's start (some ten milliseconds), which needs neither a GL context nor Dear ImGui's, so
// the window host has it made beside the window's opening (Platform::RunAside).
class PreparedFonts {
 public:
  PreparedFonts();
  ~PreparedFonts();
  PreparedFonts(PreparedFonts&&) noexcept;
  PreparedFonts& operator=(PreparedFonts&&) noexcept;

  // Loads `assets`/fonts/DejaVuSans.ttf (Dear ImGui's own font when it cannot) and draws the atlas.
  static PreparedFonts Build(const std::filesystem::path& assets);

 private:
  friend class UiRenderer;
  std::unique_ptr<ImFontAtlas> atlas;
  ImFont* fonts[3] = {nullptr, nullptr, nullptr};
  std::string missing;  // the font file that could not be loaded, to log on the main thread
};

class UiRenderer {
 public:
  UiRenderer();
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Takes the prepared fonts (building them from `assets` when none are given; a missing font
  // file is logged and Dear ImGui's own font used) and sets up the GPU side; false (reason in
  // `error`) when it cannot. Shapes take their pictures from `sprites`, which must outlive the
  // renderer.
  bool Initialize(const std::filesystem::path& assets, SpriteLibrary& sprites, std::string* error,
                  PreparedFonts prepared = {});
  // The packet's canvases and immediate-mode GUI (GuiRenderer.h), stretch by stretch in the
  // order of its `uiRuns`.
  void Render(const FramePacket& packet, float deltaSeconds);

  // The loaded font closest above a pixel size.
  ImFont* FontFor(float pixelSize) const;

 private:
  void DrawShape(ImDrawList& draw, const UiDrawList& list, const UiCommand& command);
  void DrawMesh(ImDrawList& draw, const UiDrawList& list, const UiCommand& command);
  void DrawText(ImDrawList& draw, const UiCommand& command);

  SpriteLibrary* sprites = nullptr;
  std::unique_ptr<class DrawDataRenderer> drawData;
  std::unique_ptr<ImFontAtlas> atlas;  // shared with Dear ImGui's context, which outlives none of it
  ImFont* fonts[3] = {nullptr, nullptr, nullptr};
  bool started = false;
};

}  // namespace Engine::Frontend
