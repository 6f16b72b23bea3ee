#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace Engine {

Component::~Component() = default;

void Component::SetEnabled(bool value) {
  if (enabled == value) return;
  enabled = value;
  if (node) World::RefreshState(*this);
}

TaskId Component::StartTask(FrameTask task) {
  if (!enabled || removing || !node || !node->IsActiveInHierarchy()) {
    Log::Error("A frame task cannot start on {0}: its component is not active and enabled",
               node ? node->Name() : std::string("a detached component"));
    return 0;  // `task` goes out of scope and its coroutine is destroyed unstarted
  }
  return TaskScheduler::Start(this, std::move(task));
}

void Component::StopTask(TaskId id) { TaskScheduler::Stop(id); }
void Component::StopAllTasks() { TaskScheduler::StopAll(this); }
bool Component::IsTaskRunning(TaskId id) const { return TaskScheduler::IsRunning(id); }

void Component::Remove() { World::RequestRemoval(*this); }

}  // namespace Engine
