#pragma once
// What the window host does differently per platform (src/frontend/platform/<name>/Platform.cpp):
// the desktop has threads and a loop of its own; a browser page has neither, and calls the
// loop's turn once a frame itself.
#include <functional>
#include <future>
#include <memory>

#include "engine/core/Executor.h"

namespace Engine::Frontend::Platform {

// Where background work (the SDK stand-ins') runs during a real-time run: a thread of its own
// on the desktop, as a real SDK's would; null in a browser, where the default stepped executor
// runs it on the main thread between frames.
std::unique_ptr<Executor> BackgroundExecutor();

// A loop turn while the app is paused: the desktop sleeps until an event comes (at most a tenth
// of a second); a browser returns at once, as it calls the next turn only when the page shows.
void IdleWhilePaused();

// Runs `work` on a thread of its own where the platform has threads (the desktop), so the main
// thread can go on opening the window; a browser page runs it at once. The future is ready once
// the work is done.
std::future<void> RunAside(std::function<void()> work);

// Called once before the window opens. Mesa's software renderer allocates and frees some
// hundred kilobytes each frame; the desktop keeps freed memory for the next frame instead of
// handing it back to the system at once, which had every frame fault that memory in again,
// zero-filled, a twentieth of its CPU time. Nothing to do in a browser.
void PrepareMemoryForFrames();

}  // namespace Engine::Frontend::Platform
