#include "engine/core/FrameTask.h"

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace Engine {

enum class TaskWait { None, NextFrame, Seconds, Realtime, Until };

struct TaskRun {
  TaskId id = 0;
  const Component* owner = nullptr;
  bool counted = false;  // counted in the owner's running tasks
  FrameTask::Handle root;
  FrameTask::Handle leaf;  // the innermost nested task, the one to resume
  TaskWait wait = TaskWait::None;
  uint64_t suspendFrame = 0;
  double resumeAt = 0;
  std::function<bool()> until;
  bool running = false;
  bool finished = false;
  bool stopRequested = false;

  void Suspend(TaskWait kind) {
    wait = kind;
    suspendFrame = Time::FrameCount();
  }
  void Destroy() {
    if (root) root.destroy();  // destroys nested tasks through the awaiting frames' temporaries
    root = {};
    leaf = {};
  }
};

namespace {

#if !defined(__SANITIZE_ADDRESS__)
// Frames rounded up to steps of 64 bytes, kept per size after use; big ones go to the heap.
constexpr std::size_t FrameStep = 64;
constexpr std::size_t PooledFrameLimit = 4096;

std::vector<std::vector<void*>>& FramePool() {
  static auto* pool = new std::vector<std::vector<void*>>(PooledFrameLimit / FrameStep);
  return *pool;
}
#endif

struct SchedulerState {
  std::vector<std::unique_ptr<TaskRun>> runs;
  std::vector<std::unique_ptr<TaskRun>> spare;  // finished runs kept for the next tasks
  TaskId nextId = 0;
};

SchedulerState& State() {
  static SchedulerState state;
  return state;
}

// A task is over: its coroutine is destroyed and its owner counts one task less.
void Retire(TaskRun& run) {
  run.finished = true;
  if (run.counted) {
    run.counted = false;
    TaskScheduler::CountRunning(*run.owner, -1);
  }
  run.Destroy();
}

void Resume(TaskRun& run) {
  run.running = true;
  run.wait = TaskWait::None;
  run.until = nullptr;
  run.leaf.resume();
  run.running = false;
  if (run.finished || run.stopRequested) Retire(run);
}

// Finished runs leave the list (keeping its order) for the spare pile.
void Compact() {
  SchedulerState& s = State();
  size_t kept = 0;
  for (size_t i = 0; i < s.runs.size(); ++i) {
    if (s.runs[i]->finished) {
      s.spare.push_back(std::move(s.runs[i]));
    } else {
      if (kept != i) s.runs[kept] = std::move(s.runs[i]);
      ++kept;
    }
  }
  s.runs.resize(kept);
}

bool Due(const TaskRun& run) {
  if (Time::FrameCount() <= run.suspendFrame) return false;
  switch (run.wait) {
    case TaskWait::None:
    case TaskWait::NextFrame:
      return true;
    case TaskWait::Seconds:
      return Time::GameTimeAsDouble() >= run.resumeAt;
    case TaskWait::Realtime:
      return Time::UnscaledTimeAsDouble() >= run.resumeAt;
    case TaskWait::Until:
      return !run.until || run.until();
  }
  return true;
}

}  // namespace

void* FrameTask::promise_type::operator new(std::size_t size) {
#if defined(__SANITIZE_ADDRESS__)
  return ::operator new(size);
#else
  if (size == 0 || size > PooledFrameLimit) return ::operator new(size);
  const std::size_t index = (size - 1) / FrameStep;
  std::vector<void*>& free = FramePool()[index];
  if (free.empty()) return ::operator new((index + 1) * FrameStep);
  void* frame = free.back();
  free.pop_back();
  return frame;
#endif
}

void FrameTask::promise_type::operator delete(void* frame, std::size_t size) noexcept {
#if defined(__SANITIZE_ADDRESS__)
  ::operator delete(frame);
  (void)size;
#else
  if (size == 0 || size > PooledFrameLimit) {
    ::operator delete(frame);
    return;
  }
  FramePool()[(size - 1) / FrameStep].push_back(frame);  // the vector keeps its capacity
#endif
}

Coro::coroutine_handle<> FrameTask::promise_type::FinalAwaiter::await_suspend(Handle self) noexcept {
  promise_type& promise = self.promise();
  if (promise.parent) {
    promise.run->leaf = promise.parent;
    return promise.parent;  // the caller's co_await temporary frees this frame afterwards
  }
  promise.run->finished = true;
  return Coro::noop_coroutine();
}

Coro::coroutine_handle<> FrameTask::await_suspend(Handle caller) noexcept {
  promise_type& child = handle.promise();
  child.run = caller.promise().run;
  child.parent = caller;
  child.run->leaf = handle;
  return handle;
}

void NextFrame::await_suspend(FrameTask::Handle task) const noexcept {
  task.promise().run->Suspend(TaskWait::NextFrame);
}

void WaitSeconds::await_suspend(FrameTask::Handle task) const noexcept {
  TaskRun* run = task.promise().run;
  run->Suspend(TaskWait::Seconds);
  run->resumeAt = Time::GameTimeAsDouble() + seconds;
}

void WaitSecondsRealtime::await_suspend(FrameTask::Handle task) const noexcept {
  TaskRun* run = task.promise().run;
  run->Suspend(TaskWait::Realtime);
  run->resumeAt = Time::UnscaledTimeAsDouble() + seconds;
}

void WaitUntil::await_suspend(FrameTask::Handle task) const noexcept {
  TaskRun* run = task.promise().run;
  run->Suspend(TaskWait::Until);
  run->until = predicate;
}

TaskId TaskScheduler::Start(Component* owner, FrameTask task) {
  FrameTask::Handle handle = task.Release();
  if (!handle) return 0;
  SchedulerState& s = State();
  std::unique_ptr<TaskRun> run;
  if (s.spare.empty()) {
    run = std::make_unique<TaskRun>();
  } else {
    run = std::move(s.spare.back());
    s.spare.pop_back();
    *run = TaskRun{};
  }
  run->id = ++s.nextId;
  run->owner = owner;
  if (owner) {
    run->counted = true;
    CountRunning(*owner, +1);
  }
  run->root = handle;
  run->leaf = handle;
  handle.promise().run = run.get();
  TaskRun& ref = *run;
  // Registered before the first step, so the step can stop itself or start other tasks.
  s.runs.push_back(std::move(run));
  Resume(ref);
  TaskId id = ref.id;
  if (ref.finished && !s.runs.empty() && s.runs.back().get() == &ref) {
    s.spare.push_back(std::move(s.runs.back()));
    s.runs.pop_back();
  }
  return id;
}

namespace {

// Index-based: destroying a frame runs its locals' destructors, which may start or stop tasks.
template <class Match>
void StopWhere(Match match) {
  auto& runs = State().runs;
  for (size_t i = 0; i < runs.size(); ++i) {
    TaskRun* run = runs[i].get();
    if (run->finished || !match(*run)) continue;
    if (run->running) {
      run->stopRequested = true;  // destroyed once its current step returns
    } else {
      Retire(*run);
    }
  }
}

}  // namespace

void TaskScheduler::Stop(TaskId id) {
  StopWhere([id](const TaskRun& run) { return run.id == id; });
}

void TaskScheduler::StopAll(const Component* owner) {
  if (owner && owner->runningTasks == 0) return;  // most components run no task at all
  StopWhere([owner](const TaskRun& run) { return run.owner == owner; });
}

bool TaskScheduler::IsRunning(TaskId id) {
  if (id == 0) return false;
  for (const auto& run : State().runs)
    if (run->id == id) return !run->finished && !run->stopRequested;
  return false;
}

void TaskScheduler::ResumeDue() {
  auto& runs = State().runs;
  // Tasks started during this pass already ran their first step; they wait for the next frame.
  const size_t count = runs.size();
  for (size_t i = 0; i < count; ++i) {
    TaskRun* run = runs[i].get();
    if (run->finished || run->running || !Due(*run)) continue;
    Resume(*run);
  }
  Compact();
}

void TaskScheduler::Clear() {
  // Destroying a frame runs destructors of its locals, which may stop other tasks: take the list.
  // Owners may already be gone at shutdown: their counts are not touched.
  auto runs = std::move(State().runs);
  State().runs.clear();
  for (auto& run : runs) {
    run->finished = true;
    run->counted = false;
    run->Destroy();
  }
}

void TaskScheduler::CountRunning(const Component& owner, int change) {
  owner.runningTasks = static_cast<uint32_t>(static_cast<int64_t>(owner.runningTasks) + change);
}

size_t TaskScheduler::Count() {
  size_t count = 0;
  for (const auto& run : State().runs)
    if (!run->finished) ++count;
  return count;
}

}  // namespace Engine

