#pragma once
// Waiting for work on a real worker thread: frames are stepped until `done`, for up to
// `wallSeconds` of real time. A frame count would not do: headless frames run far faster than a
// busy machine schedules the worker.
#include <chrono>
#include <functional>
#include <thread>

#include "engine/host/HeadlessHost.h"

namespace DelvonTesting {

inline bool FramesUntil(Engine::HeadlessHost& host, const std::function<bool()>& done, double wallSeconds = 20.0) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
  while (std::chrono::steady_clock::now() < deadline) {
    if (done()) return true;
    host.Frame();
    std::this_thread::yield();
  }
  return done();
}

}  // namespace DelvonTesting
