/*
 * Turns a frame packet's UI commands and GUI stretches into one Dear ImGui background draw list
 * and hands the result to the draw-data renderer. An atlas holding the font at three sizes is
 * baked first, then moved into the renderer, and the ImGui context is created on it. The same
 * fonts then serve both drawing and the installed text metrics, so measured and drawn widths
 * agree. Initialize must have succeeded before Render, which uses the context, the sprites and the
 * draw-data renderer unchecked.
 */
#include "frontend/UiRenderer.h"

#include <imgui.h>

#include <algorithm>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/text/TextMetrics.h"
#include "frontend/DrawDataRenderer.h"
#include "frontend/Gl.h"
#include "frontend/GuiRenderer.h"
#include "frontend/SpriteLibrary.h"
#include "frontend/SpriteTrim.h"

namespace Engine::Frontend {
namespace {

// Baked sizes; text of other sizes is scaled from the nearest one above.
constexpr float FontSizes[3] = {18.0f, 36.0f, 72.0f};

// The advances Dear ImGui draws each glyph with, so the engine's layout is what appears.
class FontMetrics final : public TextMetrics {
 public:
  explicit FontMetrics(const UiRenderer& ui) : ui(ui) {}
  // Scales the advance of the font that FontFor picks: a glyph 18 wide in the 36 pixel font
  // advances 10 at size 20. Codepoints past ImGui's range are measured as U+FFFD.
  float Advance(char32_t codepoint, float pixelSize) const override {
    const ImFont* font = ui.FontFor(pixelSize);
    if (!font || font->FontSize <= 0.0f) return TextMetrics::Baked().Advance(codepoint, pixelSize);
    const ImWchar c = codepoint <= IM_UNICODE_CODEPOINT_MAX ? static_cast<ImWchar>(codepoint) : 0xFFFD;
    return font->GetCharAdvance(c) * pixelSize / font->FontSize;
  }

 private:
  const UiRenderer& ui;
};

ImU32 ToImColor(Color c) {
  // Clamps before scaling, so out-of-range colours cannot spill into a neighbouring byte; adding
  // 0.5 rounds to nearest, so 0.5 becomes 128.
  auto channel = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return IM_COL32(channel(c.r), channel(c.g), channel(c.b), channel(c.a));
}

}  // namespace

// Defaulted here because the header only declares ImFontAtlas, and destroying the unique_ptr needs
// the whole type.
PreparedFonts::PreparedFonts() = default;
PreparedFonts::~PreparedFonts() = default;
PreparedFonts::PreparedFonts(PreparedFonts&&) noexcept = default;
PreparedFonts& PreparedFonts::operator=(PreparedFonts&&) noexcept = default;

PreparedFonts PreparedFonts::Build(const std::filesystem::path& assets) {
  PreparedFonts prepared;
  prepared.atlas = std::make_unique<ImFontAtlas>();
  ImFontAtlas& atlas = *prepared.atlas;
  const std::filesystem::path fontFile = assets / "fonts" / "DejaVuSans.ttf";
  std::error_code missing;
  if (std::filesystem::is_regular_file(fontFile, missing)) {
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 1;
    for (int i = 0; i < 3; ++i) prepared.fonts[i] = atlas.AddFontFromFileTTF(fontFile.string().c_str(), FontSizes[i], &config);
  }
  // One failed size discards all three. Clear frees the fonts already added, so every slot must be
  // pointed at the fallback afterwards.
  if (!prepared.fonts[0] || !prepared.fonts[1] || !prepared.fonts[2]) {
    prepared.missing = fontFile.string();
    atlas.Clear();
    ImFont* fallback = atlas.AddFontDefault();
    prepared.fonts[0] = prepared.fonts[1] = prepared.fonts[2] = fallback;
  }
  // The glyphs drawn, and as the RGBA pixels the GPU takes.
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  // Called for its side effect: it bakes the glyphs and keeps the pixels in the atlas, so the
  // returned pointer and size are not needed.
  atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
  return prepared;
}

UiRenderer::UiRenderer() = default;

UiRenderer::~UiRenderer() {
  // The installed metrics refer to this renderer, so they are replaced before its fonts go. The
  // context only borrows the atlas, which is therefore released after it.
  TextMetrics::Install(nullptr);
  if (started) {
    drawData.reset();
    ImGui::DestroyContext();
  }
  atlas.reset();
}

bool UiRenderer::Initialize(const std::filesystem::path& assets, SpriteLibrary& spriteLibrary, std::string* error,
                            PreparedFonts prepared) {
  if (!prepared.atlas) prepared = PreparedFonts::Build(assets);
  if (!prepared.missing.empty())
    Log::Error("The font {0} could not be loaded: text uses the built-in font", prepared.missing);
  atlas = std::move(prepared.atlas);
  for (int i = 0; i < 3; ++i) fonts[i] = prepared.fonts[i];
  IMGUI_CHECKVERSION();
  ImGui::CreateContext(atlas.get());
  // Set before the step that can fail, so the destructor still destroys the context when
  // Initialize returns false.
  started = true;
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // the game keeps no layout file
  io.LogFilename = nullptr;
  io.BackendPlatformName = "delvon";
  drawData = std::make_unique<DrawDataRenderer>();
  if (!drawData->Initialize(error)) return false;
  sprites = &spriteLibrary;
  TextMetrics::Install(std::make_shared<FontMetrics>(*this));
  return true;
}

ImFont* UiRenderer::FontFor(float pixelSize) const {
  // A font is stretched by up to 10% before the next one is taken: size 19 uses the 18 pixel font,
  // 20 the 36 pixel one. Sizes above 79.2 are enlarged from the 72 pixel font.
  for (int i = 0; i < 3; ++i)
    if (pixelSize <= FontSizes[i] * 1.1f) return fonts[i];
  return fonts[2];
}

void UiRenderer::Render(const FramePacket& packet, float deltaSeconds) {
  const int pixelWidth = packet.pixelWidth, pixelHeight = packet.pixelHeight;
  const UiDrawList& ui = packet.ui;
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(pixelWidth), static_cast<float>(pixelHeight));
  io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
  // ImGui asserts on a time step that is not positive, so a zero or negative one counts as a
  // sixtieth of a second.
  io.DeltaTime = deltaSeconds > 0.0f ? deltaSeconds : 1.0f / 60.0f;
  // Our own input, in window pixels with y down.
  const Vector2 mouse = Input::MousePosition();
  // The engine's y runs up and ImGui's down: in a window 720 high, y 700 becomes 20.
  io.MousePos = ImVec2(mouse.x, static_cast<float>(pixelHeight) - mouse.y);
  for (int b = 0; b < 3; ++b) io.MouseDown[b] = Input::GetMouseButton(b);
  io.MouseWheel = Input::MouseScrollDelta().y;
  io.MouseWheelH = Input::MouseScrollDelta().x;

  ImGui::NewFrame();
  ImDrawList& draw = *ImGui::GetBackgroundDrawList();
  for (const UiRun& run : packet.uiRuns) {
    if (run.source == UiRun::Source::Gui) {
      if (packet.gui) DrawGuiList(draw, *packet.gui, run.first, run.count, *this, *sprites);
      continue;
    }
    // Widened to size_t before adding so the sum cannot wrap, then cut to the commands present; a
    // run starting past the end draws nothing.
    const size_t end = std::min<size_t>(ui.commands.size(), size_t{run.first} + run.count);
    for (size_t i = run.first; i < end; ++i) {
      const UiCommand& command = ui.commands[i];
      if (command.kind == UiCommandKind::Shape) {
        DrawShape(draw, ui, command);
      } else if (command.kind == UiCommandKind::Mesh) {
        DrawMesh(draw, ui, command);
      } else {
        DrawText(draw, command);
      }
    }
  }
  ImGui::Render();
  drawData->Render(*ImGui::GetDrawData(), pixelWidth, pixelHeight);
}

// Draws the outline as a triangle fan around its first vertex, so the corners must be in order and
// the shape convex, or at least wholly visible from that vertex. Four corners give the triangles 0
// 1 2 and 0 2 3.
void UiRenderer::DrawShape(ImDrawList& list, const UiDrawList& ui, const UiCommand& command) {
  if (command.vertexCount < 3) return;
  const unsigned texture = sprites->Texture(command.sprite);
  // Without a sprite every vertex samples the atlas's white texel, leaving the vertex colour
  // unchanged with no texture switch.
  const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
  if (texture) list.PushTextureID(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(texture)));
  const int count = static_cast<int>(command.vertexCount);
  const UiVertex* vertices = &ui.vertices[command.firstVertex];
  UiVertex trimmed[4];
  if (texture && count == 4 && TrimClearBorder(vertices, sprites->OpaqueArea(command.sprite), trimmed))
    vertices = trimmed;
  list.PrimReserve((count - 2) * 3, count);
  // Read after PrimReserve, which may restart the numbering at a new vertex offset, and before
  // PrimWriteVtx, which advances it.
  const auto base = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
  for (int i = 0; i < count; ++i) {
    const UiVertex& v = vertices[i];
    list.PrimWriteVtx(ImVec2(v.position.x, v.position.y), texture ? ImVec2(v.uv.x, v.uv.y) : white,
                      ToImColor(command.color * v.color));
  }
  for (int i = 1; i + 1 < count; ++i) {
    list.PrimWriteIdx(base);
    list.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
    list.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
  }
  // Restores the font atlas, which later text and plain shapes sample.
  if (texture) list.PopTextureID();
}

void UiRenderer::DrawMesh(ImDrawList& list, const UiDrawList& ui, const UiCommand& command) {
  if (command.vertexCount == 0 || command.indexCount < 3) return;
  const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
  // UI meshes are icons of some hundred vertices; one past the reach of 16-bit indices is not
  // drawn rather than drawn wrong.
  constexpr uint32_t MaxVertices = 60000;
  if (command.vertexCount > MaxVertices) return;
  const int count = static_cast<int>(command.vertexCount);
  // Drops a trailing partial triangle: 8 indices become 6.
  const int indexCount = static_cast<int>(command.indexCount - command.indexCount % 3);
  list.PrimReserve(indexCount, count);
  const auto base = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
  for (int i = 0; i < count; ++i) {
    const UiVertex& v = ui.vertices[command.firstVertex + static_cast<uint32_t>(i)];
    list.PrimWriteVtx(ImVec2(v.position.x, v.position.y), white, ToImColor(command.color * v.color));
  }
  for (int i = 0; i < indexCount; ++i) {
    // Indices count from the start of the whole vertex list. With firstVertex 100, index 102
    // becomes 2; one below 100 wraps to a huge unsigned value, and the clamp below turns anything
    // out of range into the mesh's last vertex.
    const uint32_t index = ui.indices[command.firstIndex + static_cast<uint32_t>(i)] - command.firstVertex;
    list.PrimWriteIdx(static_cast<ImDrawIdx>(base + std::min<uint32_t>(index, command.vertexCount - 1)));
  }
}

void UiRenderer::DrawText(ImDrawList& list, const UiCommand& command) {
  ImFont* font = FontFor(command.pixelSize);
  if (!font || command.pixelSize <= 0.0f) return;
  const char* begin = command.text.data();
  // The end pointer bounds the text, so it needs no terminating zero.
  list.AddText(font, command.pixelSize, ImVec2(command.origin.x, command.origin.y), ToImColor(command.color), begin,
               begin + command.text.size());
}

}  // namespace Engine::Frontend
