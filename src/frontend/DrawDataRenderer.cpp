/*
 * Initialize builds the program, the vertex layout and the font texture once; Render then runs
 * each frame in two passes. The first merges all draw lists into one vertex and one index buffer,
 * and the second walks the same commands in the same order, setting a scissor and drawing a slice
 * of the indices. The passes are tied together by order alone: a running index count finds each
 * command's slice, so both must visit the commands alike. The buffers and their recorded
 * capacities last between frames and grow when a frame needs more.
 */
#include "frontend/DrawDataRenderer.h"

#include <imgui.h>

#include <cstddef>

#include "frontend/Gl.h"
#include "frontend/GlProgram.h"

namespace Engine::Frontend {
namespace {

// Dear ImGui's own shaders for these GLSL versions, word for word (the fragment shader's
// precision is what it asks for in GLSL ES; desktop GLSL ignores it).
const char* VertexShader = R"(
layout (location = 0) in vec2 Position;
layout (location = 1) in vec2 UV;
layout (location = 2) in vec4 Color;
uniform mat4 ProjMtx;
out vec2 Frag_UV;
out vec4 Frag_Color;
void main()
{
    Frag_UV = UV;
    Frag_Color = Color;
    gl_Position = ProjMtx * vec4(Position.xy,0,1);
}
)";

const char* FragmentShader = R"(
precision mediump float;
uniform sampler2D Texture;
in vec2 Frag_UV;
in vec4 Frag_Color;
layout (location = 0) out vec4 Out_Color;
void main()
{
    Out_Color = Frag_Color * texture(Texture, Frag_UV.st);
}
)";

}  // namespace

// A name of 0 means never created, so an object whose Initialize stopped early makes no GL call
// for what it lacks.
DrawDataRenderer::~DrawDataRenderer() {
  if (program) glDeleteProgram(program);
  if (vao) glDeleteVertexArrays(1, &vao);
  if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
  if (indexBuffer) glDeleteBuffers(1, &indexBuffer);
  if (fontTexture) glDeleteTextures(1, &fontTexture);
}

bool DrawDataRenderer::Initialize(std::string* error) {
  program = Gl::LinkProgram(VertexShader, FragmentShader, error);
  if (!program) {
    // Puts a prefix before the message LinkProgram has just written.
    if (error) *error = "the UI's " + *error;
    return false;
  }
  projection = glGetUniformLocation(program, "ProjMtx");
  textureUnit = glGetUniformLocation(program, "Texture");

  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vertexBuffer);
  glGenBuffers(1, &indexBuffer);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  // The vertex array records this binding, so Render gets the index buffer back by binding the
  // vertex array alone. The GL_ARRAY_BUFFER binding is not recorded that way and has to be set
  // again there.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  // Attribute numbers 0, 1 and 2 match the layout locations in the vertex shader; change them
  // together.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
  // Four bytes per colour, normalized so that 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                        reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
  glBindVertexArray(0);

  // The font atlas, filtered as Dear ImGui's renderer filters it.
  ImGuiIO& io = ImGui::GetIO();
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  // Fonts must have been added to the atlas by now, as its texture is uploaded here and not again
  // in Render. The pixels stay owned by the atlas.
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  glGenTextures(1, &fontTexture);
  glBindTexture(GL_TEXTURE_2D, fontTexture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  // Dear ImGui hands this id back in its draw commands, and Render casts it back to the GL texture
  // name.
  io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(fontTexture)));
  io.BackendRendererName = "delvon";
  // Every list's indices are rebased into one 32-bit buffer, so a list may pass 64K vertices.
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  // GL keeps an error flag until it is read, so one query at the end covers all the calls above.
  if (glGetError() != GL_NO_ERROR) {
    if (error) *error = "OpenGL reported an error while the UI's renderer started";
    return false;
  }
  return true;
}

void DrawDataRenderer::Render(const ImDrawData& data, int pixelWidth, int pixelHeight) {
  if (pixelWidth <= 0 || pixelHeight <= 0 || data.TotalVtxCount == 0) return;
  // All lists in one upload, each command's indices made absolute.
  indices.clear();
  indices.reserve(static_cast<size_t>(data.TotalIdxCount));
  size_t vertexBytes = static_cast<size_t>(data.TotalVtxCount) * sizeof(ImDrawVert);
  uint32_t base = 0;
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList& list = *data.CmdLists[n];
    for (const ImDrawCmd& command : list.CmdBuffer)
      for (unsigned i = 0; i < command.ElemCount; ++i)
        indices.push_back(base + command.VtxOffset + list.IdxBuffer[static_cast<int>(command.IdxOffset + i)]);
    base += static_cast<uint32_t>(list.VtxBuffer.Size);
  }
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  // Grows to twice the need, so a slowly growing UI does not reallocate every frame: 3000 bytes
  // allocate 6000, which then serve until a frame exceeds them. The null data pointer only
  // reserves storage; the contents follow below.
  if (vertexBytes > vertexCapacity) {
    vertexCapacity = vertexBytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity), nullptr, GL_DYNAMIC_DRAW);
  }
  size_t at = 0;
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList& list = *data.CmdLists[n];
    const size_t bytes = static_cast<size_t>(list.VtxBuffer.Size) * sizeof(ImDrawVert);
    // Lists are packed in the same order as `base` was counted above, otherwise the absolute
    // indices would point into the wrong list.
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(bytes), list.VtxBuffer.Data);
    at += bytes;
  }
  const size_t indexBytes = indices.size() * sizeof(uint32_t);
  if (indexBytes > indexCapacity) {
    indexCapacity = indexBytes * 2;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCapacity), nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), indices.data());

  // Dear ImGui's render state: blending, no culling or depth, scissors, an orthographic view of
  // its display rectangle.
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  // Alpha has its own factors so that the framebuffer's alpha accumulates coverage instead of
  // being multiplied by source alpha twice.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_SCISSOR_TEST);
  glViewport(0, 0, pixelWidth, pixelHeight);
  const float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x;
  const float t = data.DisplayPos.y, b = data.DisplayPos.y + data.DisplaySize.y;
  // Column by column, as GL reads it. For an 800 by 600 display at (0, 0), the top-left corner
  // maps to (-1, 1) and the point (800, 600) to (1, -1), which turns y down into GL's y up.
  const float ortho[16] = {2.0f / (r - l), 0, 0, 0, 0, 2.0f / (t - b), 0, 0, 0, 0, -1.0f, 0,
                           (r + l) / (l - r), (t + b) / (b - t), 0, 1.0f};
  glUseProgram(program);
  glUniform1i(textureUnit, 0);
  glUniformMatrix4fv(projection, 1, GL_FALSE, ortho);
  glActiveTexture(GL_TEXTURE0);

  // Clip rectangles come in display coordinates; subtracting the offset and scaling gives
  // framebuffer pixels.
  const ImVec2 clipOffset = data.DisplayPos, clipScale = data.FramebufferScale;
  size_t first = 0;
  ImTextureID bound = nullptr;
  // Needed because a null texture id equals the initial `bound`; without the flag its bind would
  // be skipped and the texture left from earlier used.
  bool anyBound = false;
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList& list = *data.CmdLists[n];
    for (const ImDrawCmd& command : list.CmdBuffer) {
      const size_t count = command.ElemCount;
      if (command.UserCallback) {
        // The UI adds none; a reset asks for the state above again, which nothing here undid.
        if (command.UserCallback != ImDrawCallback_ResetRenderState) command.UserCallback(&list, &command);
        first += count;
        continue;
      }
      const ImVec2 clipMin((command.ClipRect.x - clipOffset.x) * clipScale.x, (command.ClipRect.y - clipOffset.y) * clipScale.y);
      const ImVec2 clipMax((command.ClipRect.z - clipOffset.x) * clipScale.x, (command.ClipRect.w - clipOffset.y) * clipScale.y);
      // Skips empty clips, whose negative sizes glScissor would reject. A clip from (10, 20) to
      // (110, 70) in a 600 pixel high framebuffer becomes a scissor at (10, 530) of 100 by 50,
      // measured from the bottom.
      if (clipMax.x > clipMin.x && clipMax.y > clipMin.y) {
        // As Dear ImGui's renderer rounds them: y flipped, each value truncated.
        glScissor(static_cast<int>(clipMin.x), static_cast<int>(static_cast<float>(pixelHeight) - clipMax.y),
                  static_cast<int>(clipMax.x - clipMin.x), static_cast<int>(clipMax.y - clipMin.y));
        const ImTextureID texture = command.GetTexID();
        if (!anyBound || texture != bound) {
          glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<uintptr_t>(texture)));
          bound = texture;
          anyBound = true;
        }
        // With an index buffer bound, the last argument is a byte offset: a slice starting at
        // index 6 begins at byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(first * sizeof(uint32_t)));
      }
      // Advances for clipped-out commands too, since their indices were uploaded all the same.
      first += count;
    }
  }
  // A scissor left on would also limit later clears of the framebuffer.
  glDisable(GL_SCISSOR_TEST);
  // Unbound so that a later index buffer binding elsewhere does not alter this vertex array.
  glBindVertexArray(0);
}

}  // namespace Engine::Frontend
