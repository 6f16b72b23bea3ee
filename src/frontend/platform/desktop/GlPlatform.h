#pragma once
// The desktop's GL (see frontend/Gl.h): functions through libepoxy, an OpenGL 3.3 core context.
#include <epoxy/gl.h>

namespace Engine::Frontend::Gl {

struct ContextChoice {
  int major = 3;
  int minor = 3;
  bool es = false;  // OpenGL ES (WebGL) instead of the desktop core profile
};

// The context the window creates: OpenGL 3.3 core.
inline constexpr ContextChoice Context{3, 3, false};

// The version line every shader source starts with; the renderers' sources hold only their
// bodies, written in the part of GLSL 3.30 that GLSL ES 3.00 shares.
inline constexpr const char* ShaderPrelude = "#version 330 core\n";

// Mesh batches are drawn instanced, one call each: Mesa's software renderer pays little per draw
// and per instance, and writing instances' vertices out would be time on the main thread, which
// waits for the rasteriser at every frame's end (MeshDrawing in SceneRenderer.h).
inline constexpr bool MergeMeshBatches = false;

}  // namespace Engine::Frontend::Gl
