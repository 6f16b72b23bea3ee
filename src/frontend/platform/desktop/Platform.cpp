#include "frontend/Platform.h"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Engine::Frontend::Platform {

std::unique_ptr<Executor> BackgroundExecutor() { return std::make_unique<ThreadExecutor>(); }

void IdleWhilePaused() { SDL_WaitEventTimeout(nullptr, 100); }

std::future<void> RunAside(std::function<void()> work) { return std::async(std::launch::async, std::move(work)); }

void PrepareMemoryForFrames() {
#if defined(__GLIBC__)
  // The C library trims the top of its heap back to the system once 128 kB there are free;
  // a frame's worth of the renderer's blocks are kept instead (at most 64 MB are held back).
  mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

}  // namespace Engine::Frontend::Platform
