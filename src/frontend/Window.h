#pragma once
// The game's window: SDL video, a resizable high-DPI-aware window and the OpenGL context of
// Gl::Context made current on the calling thread. One at a time; closing it shuts SDL's video down.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "frontend/InputMapper.h"

namespace Engine::Frontend {

struct WindowOptions {
  std::string title = "Delvon";
  int width = 1280;  // window coordinates
  int height = 720;
  bool resizable = true;
  bool vsync = true;  // wait for the display between frames
};

class Window {
 public:
  // Opens the window; null (with the reason in `error`) when SDL or OpenGL cannot.
  // `videoStarted`, when given, is called once SDL's video is up, before the window and its GL
  // driver load (most of the time): work started there on other threads runs beside that. It
  // must not start earlier: SDL's start may fork (D-Bus looking for a session bus), and a fork
  // while another thread allocates can leave the child stuck on the allocator's lock (as under
  // the sanitizers).
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error,
                                      const std::function<void()>& videoStarted = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* Handle() const { return window; }
  WindowMetrics Metrics() const;
  void Present();
  bool IsMinimized() const;
  float Dpi() const;

 private:
  Window() = default;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
};

}  // namespace Engine::Frontend
