#pragma once
// The window's one OpenGL header: the GL functions, the context the window asks for, and the
// line every shader starts with. Each platform's GlPlatform.h (src/frontend/platform/<name>/,
// the one on the include path) says how: libepoxy and OpenGL 3.3 core on the desktop, the
// system's OpenGL ES 3 header and a WebGL2 context in the browser. The renderers include only
// this file.
#include "GlPlatform.h"

namespace Engine::Frontend::Gl {

// Whether the current context gives what Context asks for.
bool ContextAvailable();

}  // namespace Engine::Frontend::Gl
