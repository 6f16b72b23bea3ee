#pragma once
// The browser's GL (see frontend/Gl.h): OpenGL ES 3.0, which emscripten maps onto WebGL2.
#include <GLES3/gl3.h>

namespace Engine::Frontend::Gl {

struct ContextChoice {
  int major = 3;
  int minor = 0;
  bool es = true;  // OpenGL ES (WebGL) instead of the desktop core profile
};

// The context the window creates: OpenGL ES 3.0, that is WebGL2.
inline constexpr ContextChoice Context{3, 0, true};

// GLSL ES 3.00 has no default precision for floats in fragment shaders; high precision keeps
// the picture the desktop's.
inline constexpr const char* ShaderPrelude =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n";

// Mesh batches are drawn in one call per pass, their instances' vertices written out in the
// page: the browser's software GPU (SwiftShader behind WebGL) pays much per draw and per instance,
// a seventh of its time per frame in a level (MeshDrawing in SceneRenderer.h).
inline constexpr bool MergeMeshBatches = true;

}  // namespace Engine::Frontend::Gl
