#pragma once
// The window's one OpenGL header: the GL functions (through libepoxy on the desktop), the
// context the window asks for, and the line every shader starts with. What a second platform
// (the browser's WebGL2) needs differently lives here, not in the renderers.
#include <epoxy/gl.h>

namespace Engine::Frontend::Gl {

struct ContextChoice {
  int major = 3;
  int minor = 3;
  bool es = false;  // OpenGL ES (WebGL) instead of the desktop core profile
};

// The context the window creates: OpenGL 3.3 core.
inline constexpr ContextChoice Context{3, 3, false};

// The version line (and, for ES, the default precision) every shader source starts with; the
// renderers' sources hold only their bodies.
inline constexpr const char* ShaderPrelude = "#version 330 core\n";

// The version line Dear ImGui's GL renderer is started with.
inline constexpr const char* ImGuiGlslVersion = "#version 330 core";

// Whether the current context gives what Context asks for.
bool ContextAvailable();

}  // namespace Engine::Frontend::Gl
