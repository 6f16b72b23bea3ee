/*
 * Does everything on the calling thread: there is no background executor, work run aside has
 * finished before its future is returned, and idling is left to the browser.
 */
#include "frontend/Platform.h"

namespace Engine::Frontend::Platform {

std::unique_ptr<Executor> BackgroundExecutor() { return nullptr; }

void IdleWhilePaused() {}

std::future<void> RunAside(std::function<void()> work) {
  std::promise<void> done;
  work();
  done.set_value();
  return done.get_future();
}

void PrepareMemoryForFrames() {}

}  // namespace Engine::Frontend::Platform
