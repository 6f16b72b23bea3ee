#include "engine/core/FrameTask.h"

#include <memory>
#include <vector>

#include "engine/core/Time.h"

namespace Engine {

enum class TaskWait { None, NextFrame, Seconds, Realtime, Until };

struct TaskRun {
  TaskId id = 0;
  const Component* owner = nullptr;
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

struct SchedulerState {
  std::vector<std::unique_ptr<TaskRun>> runs;
  TaskId nextId = 0;
};

SchedulerState& State() {
  static SchedulerState state;
  return state;
}

void Resume(TaskRun& run) {
  run.running = true;
  run.wait = TaskWait::None;
  run.until = nullptr;
  run.leaf.resume();
  run.running = false;
  if (run.finished || run.stopRequested) {
    run.finished = true;
    run.Destroy();
  }
}

void Compact() {
  std::erase_if(State().runs, [](const std::unique_ptr<TaskRun>& run) { return run->finished; });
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

std::coroutine_handle<> FrameTask::promise_type::FinalAwaiter::await_suspend(Handle self) noexcept {
  promise_type& promise = self.promise();
  if (promise.parent) {
    promise.run->leaf = promise.parent;
    return promise.parent;  // the caller's co_await temporary frees this frame afterwards
  }
  promise.run->finished = true;
  return std::noop_coroutine();
}

std::coroutine_handle<> FrameTask::await_suspend(Handle caller) noexcept {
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
  auto run = std::make_unique<TaskRun>();
  run->id = ++State().nextId;
  run->owner = owner;
  run->root = handle;
  run->leaf = handle;
  handle.promise().run = run.get();
  TaskRun& ref = *run;
  // Registered before the first step, so the step can stop itself or start other tasks.
  State().runs.push_back(std::move(run));
  Resume(ref);
  TaskId id = ref.id;
  if (ref.finished && !State().runs.empty() && State().runs.back().get() == &ref)
    State().runs.pop_back();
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
      run->finished = true;
      run->Destroy();
    }
  }
}

}  // namespace

void TaskScheduler::Stop(TaskId id) {
  StopWhere([id](const TaskRun& run) { return run.id == id; });
}

void TaskScheduler::StopAll(const Component* owner) {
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
  auto runs = std::move(State().runs);
  State().runs.clear();
  for (auto& run : runs) {
    run->finished = true;
    run->Destroy();
  }
}

size_t TaskScheduler::Count() {
  size_t count = 0;
  for (const auto& run : State().runs)
    if (!run->finished) ++count;
  return count;
}

}  // namespace Engine

