#pragma once
// Frame tasks: C++20 coroutines owned by a component, stepped by the runtime once per frame.
//
//   Engine::FrameTask Blink() {
//     while (true) { Toggle(); co_await Engine::WaitSeconds{0.5f}; }
//   }
//   StartTask(Blink());   // the first step runs inside StartTask
//
// Awaitables: `NextFrame{}`, `WaitSeconds{t}` (game time, frozen while the time scale is 0),
// `WaitSecondsRealtime{t}`, `WaitUntil{predicate}` (checked once per frame), and another
// `FrameTask`, which runs at once as a nested step and resumes the caller when it finishes.
// A wait never ends in the frame it began. Tasks stop when their component is disabled or
// removed, or by `StopTask`/`StopAllTasks`; stopping destroys the coroutine with its locals.
//
// Across a `co_await` anything may happen to the world: nodes and components may be removed,
// lists may change. A task keeps across a suspension only a `Ref`, an id or a value it owns,
// never a raw pointer or reference into something that can go (look it up again after the wait).
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/Coroutine.h"

namespace Engine {

class Component;
struct TaskRun;

using TaskId = uint64_t;  // 0 is never a running task

class [[nodiscard]] FrameTask {
 public:
  struct promise_type;
  using Handle = Coro::coroutine_handle<promise_type>;

  struct promise_type {
    TaskRun* run = nullptr;
    Handle parent;

    FrameTask get_return_object() { return FrameTask(Handle::from_promise(*this)); }
    Coro::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      Coro::coroutine_handle<> await_suspend(Handle self) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    // Coroutine frames come from a pool of the frame tasks' own (main thread only), so tasks
    // started in steady play allocate nothing. Under AddressSanitizer every frame is its own
    // allocation, so a use after the end of a task is still caught.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };

  FrameTask(FrameTask&& other) noexcept : handle(std::exchange(other.handle, {})) {}
  FrameTask& operator=(FrameTask&& other) noexcept {
    if (this != &other) {
      if (handle) handle.destroy();
      handle = std::exchange(other.handle, {});
    }
    return *this;
  }
  FrameTask(const FrameTask&) = delete;
  FrameTask& operator=(const FrameTask&) = delete;
  ~FrameTask() {
    if (handle) handle.destroy();
  }

  // Awaiting a task runs it as a nested step of the awaiting task.
  bool await_ready() const noexcept { return !handle || handle.done(); }
  Coro::coroutine_handle<> await_suspend(Handle caller) noexcept;
  void await_resume() const noexcept {}

  Handle Release() { return std::exchange(handle, {}); }

 private:
  explicit FrameTask(Handle h) : handle(h) {}
  Handle handle;
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(FrameTask::Handle task) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitSeconds {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(FrameTask::Handle task) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitSecondsRealtime {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(FrameTask::Handle task) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(FrameTask::Handle task) const noexcept;
  void await_resume() const noexcept {}
};

// The runtime's side: the list of running tasks in start order.
struct TaskScheduler {
  static TaskId Start(Component* owner, FrameTask task);
  static void Stop(TaskId id);
  static void StopAll(const Component* owner);
  static bool IsRunning(TaskId id);
  static void ResumeDue();   // one frame's resumption pass
  static void Clear();       // destroys every task (shutdown)
  static size_t Count();     // tasks started and not yet finished or stopped

  // The scheduler's own bookkeeping of how many tasks each component runs.
  static void CountRunning(const Component& owner, int change);
};

}  // namespace Engine
