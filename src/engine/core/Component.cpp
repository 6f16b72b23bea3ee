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

// Reached only by components that do not override the callback: off that walk for good.
void Component::OnUpdate() { unusedWalks |= 1u << static_cast<int>(FrameWalk::Update); }
void Component::OnLateUpdate() { unusedWalks |= 1u << static_cast<int>(FrameWalk::LateUpdate); }
void Component::OnPhysicsStep() { unusedWalks |= 1u << static_cast<int>(FrameWalk::PhysicsStep); }
void Component::OnGui() { unusedWalks |= 1u << static_cast<int>(FrameWalk::Gui); }

}  // namespace Engine
