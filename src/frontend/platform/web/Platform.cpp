#include "frontend/Platform.h"

namespace Engine::Frontend::Platform {

std::unique_ptr<Executor> BackgroundExecutor() { return nullptr; }

void IdleWhilePaused() {}

void PrepareMemoryForFrames() {}

}  // namespace Engine::Frontend::Platform
