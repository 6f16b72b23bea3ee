#pragma once
// What every persistent manager of the game shares: the node that carries the manager's
// component and survives scene changes, the load of its saved record at app start, and the
// moments its record is written.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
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

// The component of a manager whose record must survive every way the app can be left: it
// saves (`Manager::SaveRecord()`) when the app loses focus, is paused, quits, and when the
// component is removed at shutdown. A desktop window may be closed without ever losing focus,
// and a phone app may be killed while paused, so no single moment is enough.
template <class Manager>
class SavedManagerComponent : public Engine::Component {
 public:
  void OnFocusChanged(bool hasFocus) override {
    if (!hasFocus) Manager::SaveRecord();
  }
  void OnPauseChanged(bool paused) override {
    if (paused) Manager::SaveRecord();
  }
  void OnQuit() override { Manager::SaveRecord(); }
  void OnRemoved() override { Manager::SaveRecord(); }
};

}  // namespace Delvon
