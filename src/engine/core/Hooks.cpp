/*
 * Keeps one list of routines per start-up phase and calls them in the order they were first
 * registered. Running a list does not empty it, so the same hooks run again at the next start.
 */
#include "engine/core/Hooks.h"

#include <algorithm>
#include <vector>

namespace Engine {
namespace {

struct HookLists {
  std::vector<HookRoutine> staticResets, loadTime, afterLoad;
};

HookLists& Lists() {
  // Built on first use, so static initialisers elsewhere can register hooks.
  static HookLists lists;
  return lists;
}

void Add(std::vector<HookRoutine>& list, HookRoutine routine) {
  // Null is dropped here because Run calls entries unchecked.
  if (routine && std::find(list.begin(), list.end(), routine) == list.end()) list.push_back(routine);
}

void Run(const std::vector<HookRoutine>& list) {
  // A copy: a hook may register further hooks, which run at the next start.
  const std::vector<HookRoutine> routines = list;
  for (HookRoutine routine : routines) routine();
}

}  // namespace

void Hooks::AddStaticReset(HookRoutine routine) { Add(Lists().staticResets, routine); }
void Hooks::AddLoadTime(HookRoutine routine) { Add(Lists().loadTime, routine); }
void Hooks::AddAfterLoad(HookRoutine routine) { Add(Lists().afterLoad, routine); }
void Hooks::RunStaticResets() { Run(Lists().staticResets); }
void Hooks::RunLoadTime() { Run(Lists().loadTime); }
void Hooks::RunAfterLoad() { Run(Lists().afterLoad); }

}  // namespace Engine
