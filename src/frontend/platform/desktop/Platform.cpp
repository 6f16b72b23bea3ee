#include "frontend/Platform.h"

#include <SDL.h>

namespace Engine::Frontend::Platform {

std::unique_ptr<Executor> BackgroundExecutor() { return std::make_unique<ThreadExecutor>(); }

void IdleWhilePaused() { SDL_WaitEventTimeout(nullptr, 100); }

}  // namespace Engine::Frontend::Platform
