/*
 * Runs background work either inside Step or on one worker thread, and holds the process-wide
 * executor that Background returns. Both kinds queue work under a mutex but call it with the mutex
 * released, so work may queue more work without deadlock.
 */
#include "engine/core/Executor.h"

#include <utility>

namespace Engine {

void SteppedExecutor::Run(std::function<void()> work) {
  if (!work) return;
  const std::lock_guard lock(mutex);
  queued.push_back(std::move(work));
}

void SteppedExecutor::Step() {
  {
    const std::lock_guard lock(mutex);
    stepping.swap(queued);
  }
  for (auto& work : stepping) work();
  stepping.clear();
}

size_t SteppedExecutor::Queued() const {
  const std::lock_guard lock(mutex);
  return queued.size();
}

// The worker member is declared last, so the mutex, queue and stopping flag exist before Loop
// starts using them.
ThreadExecutor::ThreadExecutor() : worker([this] { Loop(); }) {}

ThreadExecutor::~ThreadExecutor() {
  {
    const std::lock_guard lock(mutex);
    stopping = true;
  }
  wake.notify_one();
  worker.join();
}

void ThreadExecutor::Run(std::function<void()> work) {
  if (!work) return;
  {
    const std::lock_guard lock(mutex);
    queue.push_back(std::move(work));
  }
  wake.notify_one();
}

void ThreadExecutor::Loop() {
  std::unique_lock lock(mutex);
  for (;;) {
    wake.wait(lock, [this] { return stopping || !queue.empty(); });
    if (queue.empty()) return;  // stopping, and everything given has run
    std::function<void()> work = std::move(queue.front());
    queue.pop_front();
    lock.unlock();
    work();
    lock.lock();
  }
}

namespace {

std::unique_ptr<Executor>& Current() {
  static auto* executor = new std::unique_ptr<Executor>(std::make_unique<SteppedExecutor>());
  return *executor;
}

}  // namespace

Executor& Executors::Background() { return *Current(); }

void Executors::Install(std::unique_ptr<Executor> executor) {
  // The replacement is in place before the old executor is destroyed, so work finishing during
  // that join already gets the new one from Background.
  std::unique_ptr<Executor> old = std::exchange(Current(), executor ? std::move(executor) : std::make_unique<SteppedExecutor>());
  old.reset();
}

}  // namespace Engine
