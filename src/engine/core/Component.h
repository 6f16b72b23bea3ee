#pragma once
// A component: behaviour attached to a node, driven by the runtime's callbacks.
//
// Lifecycle: `OnCreated` once the component's node is built and active (for a scene or a
// template copy, after the whole subtree has been built and its setting fields assigned);
// `OnEnabled`/`OnDisabled` whenever it becomes enabled and active in the hierarchy or stops
// being so; `OnStart` once, before its first `OnUpdate`; `OnRemoved` when it is removed (only if
// it was created). Frame tasks stop when the component is disabled or removed.
//
// The per-frame callbacks (OnPhysicsStep, OnUpdate, OnLateUpdate, OnGui) cost nothing for
// components that do not override them: the base versions take the component off that walk the
// first time they run. So an override never calls the base version.
#include <cstdint>

#include "engine/core/FrameTask.h"
#include "engine/core/Object.h"

namespace Engine {

class Node;

// The walks of a frame that visit components; each has a list of only the components that use it.
enum class FrameWalk : uint8_t { PhysicsStep, Start, Update, LateUpdate, Gui, Count };

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  Node& GetNode() const { return *node; }

  bool IsEnabled() const { return enabled; }
  void SetEnabled(bool value);
  // True between OnEnabled and OnDisabled: enabled, created, and the node active in hierarchy.
  bool IsActiveAndEnabled() const { return enabledState; }
  bool HasStarted() const { return started; }
  bool IsPendingRemoval() const { return removing; }

  // Runs the task's first step now; the rest is stepped once per frame. An inactive or disabled
  // component cannot start tasks (logged, returns 0).
  TaskId StartTask(FrameTask task);
  void StopTask(TaskId id);
  void StopAllTasks();
  bool IsTaskRunning(TaskId id) const;

  // Removes this component at the end of the frame.
  void Remove();

  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}
  virtual void OnStart() {}
  virtual void OnUpdate();
  virtual void OnLateUpdate();
  virtual void OnPhysicsStep();
  virtual void OnGui();
  virtual void OnFocusChanged(bool /*hasFocus*/) {}
  virtual void OnPauseChanged(bool /*paused*/) {}
  virtual void OnQuit() {}
  virtual void OnRemoved() {}
  virtual void OnEdited() {}

 private:
  friend class Node;
  friend struct World;
  friend struct Runtime;
  friend struct TaskScheduler;
  Node* node = nullptr;
  bool enabled = true;
  bool created = false;       // OnCreated delivered
  bool enabledState = false;  // OnEnabled delivered without a matching OnDisabled
  bool started = false;
  bool removing = false;      // removal requested or under way
  bool awaitingBuild = false;  // attached inside a build batch, created when it ends
  uint8_t unusedWalks = 0;     // bit per FrameWalk whose callback this component does not override
  mutable uint32_t runningTasks = 0;  // its tasks not yet finished, so stopping none costs nothing
};

}  // namespace Engine
