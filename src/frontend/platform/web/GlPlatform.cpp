#include "frontend/Gl.h"

#include <cstring>

namespace Engine::Frontend::Gl {

bool ContextAvailable() {
  // WebGL2 reports itself as "OpenGL ES 3.0 (WebGL 2.0 ...)".
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return version && std::strncmp(version, "OpenGL ES 3.", 12) == 0;
}

}  // namespace Engine::Frontend::Gl
