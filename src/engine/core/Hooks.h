#pragma once
// Start-up hooks. Static resets run first at every app start (so two runs in one process start
// from the same static state), then the load-time hooks before the first scene loads, then the
// after-load hooks right after it. Registering the same routine twice keeps one entry.
namespace Engine {

using HookRoutine = void (*)();

struct Hooks {
  static void AddStaticReset(HookRoutine routine);
  static void AddLoadTime(HookRoutine routine);
  static void AddAfterLoad(HookRoutine routine);

  static void RunStaticResets();
  static void RunLoadTime();
  static void RunAfterLoad();
};

}  // namespace Engine
