#pragma once
// The two steps every persistent manager of the game shares at app start: the node that carries
// the manager's component and survives scene changes, and the load of its saved record.
#include <string>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/io/Json.h"
#include "engine/io/SaveStore.h"

namespace Delvon {

// Creates a root node named `nodeName` with a `Manager` component (created and enabled at once,
// outside any scene build) and marks the node to survive scene changes.
template <class Manager>
Manager* CreatePersistentManagerNode(std::string_view nodeName) {
  Engine::Node* node = Engine::Node::Create(std::string(nodeName));
  Manager* manager = node->AddComponent<Manager>();
  node->MarkPersistent();
  return manager;
}

// Replaces `record` with the one saved under `key`, read over a fresh default record, when the
// save store has that key; leaves it untouched otherwise. A damaged file gives the defaults
// (the store moves it aside and logs it).
template <Engine::Record T>
void LoadSavedRecord(std::string_view key, T& record) {
  if (Engine::SaveStore::Exists(key)) record = Engine::SaveStore::Load(key, T{});
}

}  // namespace Delvon
