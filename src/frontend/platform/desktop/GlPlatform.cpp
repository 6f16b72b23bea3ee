/*
 * Tests whether the current GL context is of the chosen kind and at least the chosen version, with
 * 3.3 compared as 33.
 */
#include "frontend/Gl.h"

namespace Engine::Frontend::Gl {

bool ContextAvailable() {
  const int version = epoxy_gl_version();
  return epoxy_is_desktop_gl() != Context.es && version >= Context.major * 10 + Context.minor;
}

}  // namespace Engine::Frontend::Gl
