/*
 * Registers each list as it is constructed and drops it on destruction, so ClearAll can empty
 * lists of different component types through the virtual Clear.
 */
#include "engine/core/EnabledList.h"

namespace Engine::detail {
namespace {

std::vector<EnabledListBase*>& Lists() {
  static auto* lists = new std::vector<EnabledListBase*>();  // never destroyed, as the lists
  return *lists;
}

}  // namespace

EnabledListBase::EnabledListBase() { Lists().push_back(this); }

EnabledListBase::~EnabledListBase() { std::erase(Lists(), this); }

void EnabledListBase::ClearAll() {
  for (EnabledListBase* list : Lists()) list->Clear();
}

}  // namespace Engine::detail
