/*
 * Brings up SDL's video, a window and its OpenGL context in that order, and takes them down in
 * reverse. Open builds the Window step by step: a step that fails returns null, and destroying the
 * half-built object releases what was already made. On success the context is current on the
 * calling thread, which is where drawing and Present belong.
 */
#include "frontend/Window.h"

#include "frontend/Gl.h"

namespace Engine::Frontend {

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error,
                                     const std::function<void()>& videoStarted) {
  auto fail = [&](const char* what) -> std::unique_ptr<Window> {
    if (error) *error = std::string(what) + ": " + SDL_GetError();
    return nullptr;
  };
  // Mouse and touch are mapped by us, each exactly once (see InputMapper).
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("SDL could not start its video");
  // Made only once SDL's video is up, because the destructor gives that start back; from here on a
  // failing return undoes the earlier steps.
  std::unique_ptr<Window> result(new Window());
  if (videoStarted) videoStarted();

  // SDL reads these attributes while creating the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, Gl::Context.major);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, Gl::Context.minor);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      Gl::Context.es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  result->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width, options.height, flags);
  if (!result->window) return fail("SDL could not open the window");
  result->context = SDL_GL_CreateContext(result->window);
  if (!result->context) return fail("SDL could not create the OpenGL context");
  SDL_GL_MakeCurrent(result->window, result->context);
  if (!Gl::ContextAvailable()) {
    if (error) *error = "the OpenGL version the renderer needs is not available";
    return nullptr;
  }
  // The interval belongs to the current context, so this has to follow SDL_GL_MakeCurrent.
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  return result;
}

Window::~Window() {
  if (context) SDL_GL_DeleteContext(context);
  if (window) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

WindowMetrics Window::Metrics() const {
  WindowMetrics m;
  SDL_GetWindowSize(window, &m.windowWidth, &m.windowHeight);
  SDL_GL_GetDrawableSize(window, &m.pixelWidth, &m.pixelHeight);
  return m;
}

void Window::Present() { SDL_GL_SwapWindow(window); }

bool Window::IsMinimized() const { return (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0; }

float Window::Dpi() const {
  float dpi = 0.0f;
  const int display = SDL_GetWindowDisplayIndex(window);
  // The negated comparison also turns a NaN into the fallback of 96.
  if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || !(dpi > 0.0f)) return 96.0f;
  return dpi;
}

}  // namespace Engine::Frontend
