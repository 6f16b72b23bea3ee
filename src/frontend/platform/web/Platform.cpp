#include "frontend/Platform.h"

namespace Engine::Frontend::Platform {

std::unique_ptr<Executor> BackgroundExecutor() { return nullptr; }

void IdleWhilePaused() {}

}  // namespace Engine::Frontend::Platform
