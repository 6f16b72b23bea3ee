#pragma once
// Draws Dear ImGui's draw data (the UI list and the immediate-mode GUI, as UiRenderer fills
// them) with the window's GL: the same shaders, blending and scissors as Dear ImGui's own OpenGL
// 3 renderer, so the picture is the same, but without reading any GL state back. That renderer
// saves and restores some twenty pieces of state around each frame, and in a browser a state
// query waits until the GPU process has drawn everything before it: most of a frame's time.
// It also uploads every draw list at once, in one buffer of 32-bit indices, instead of one list
// after the other into the same buffer, which has a software renderer finish the frame's draws
// up to there first.
//
// Leaves blending on (Dear ImGui's blend function), face culling, depth test and scissor test
// off, its own program, vertex array and last texture bound. Needs the window's current GL
// context (Gl.h) for its whole life.
#include <cstdint>
#include <string>
#include <vector>

struct ImDrawData;
struct ImDrawVert;

namespace Engine::Frontend {

class DrawDataRenderer {
 public:
  DrawDataRenderer() = default;
  ~DrawDataRenderer();
  DrawDataRenderer(const DrawDataRenderer&) = delete;
  DrawDataRenderer& operator=(const DrawDataRenderer&) = delete;

  // Compiles the shaders and uploads the current Dear ImGui context's font atlas (which it
  // builds if need be) as its texture; false (reason in `error`) on failure.
  bool Initialize(std::string* error);
  // Draws the data into a framebuffer of the given size in pixels.
  void Render(const ImDrawData& data, int pixelWidth, int pixelHeight);

 private:
  unsigned program = 0;
  int projection = -1;
  int textureUnit = -1;
  unsigned vao = 0, vertexBuffer = 0, indexBuffer = 0, fontTexture = 0;
  size_t vertexCapacity = 0, indexCapacity = 0;  // bytes
  std::vector<uint32_t> indices;                 // the frame's, kept between frames
};

}  // namespace Engine::Frontend
