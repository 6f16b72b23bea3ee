#pragma once
// A shader program from a vertex and a fragment shader's source, each after the platform's first
// line (Gl::ShaderPrelude): 0, with what went wrong in `error`, when one does not compile or the
// two do not link.
#include <string>

#include "frontend/Gl.h"

namespace Engine::Frontend::Gl {

GLuint LinkProgram(const char* vertexSource, const char* fragmentSource, std::string* error);

}  // namespace Engine::Frontend::Gl
