#pragma once
// The enabled components of one kind, in the order they were enabled: what an engine system
// (the renderer's batching, the physics step, the pointer events) walks every frame, and what
// "the main camera" or "the first light" is picked from.
//
// A component keeps an EnabledSlot and calls Add in OnEnabled and Remove in OnDisabled (and in
// its destructor). Both are O(1): a removal leaves a hole that later walks skip, and the holes
// are squeezed out, keeping the order, once they are half the list and no walk is running. A
// walk visits what was listed when it began and is not yet removed; components added during it
// wait for the next walk. Every list is emptied when the world is cleared (app shutdown), so no
// pointer outlives a run. Main thread only, like the rest of the world.
#include <cstddef>
#include <utility>
#include <vector>

namespace Engine {

// A component's place in one EnabledList.
class EnabledSlot {
 public:
  bool IsListed() const { return index != NotListed; }

 private:
  template <class T>
  friend class EnabledList;
  static constexpr size_t NotListed = static_cast<size_t>(-1);
  size_t index = NotListed;
};

namespace detail {
// The lists the world empties when it is cleared.
class EnabledListBase {
 public:
  virtual void Clear() = 0;
  static void ClearAll();

 protected:
  EnabledListBase();
  ~EnabledListBase();
  EnabledListBase(const EnabledListBase&) = delete;
  EnabledListBase& operator=(const EnabledListBase&) = delete;
};
}  // namespace detail

template <class T>
class EnabledList final : public detail::EnabledListBase {
 public:
  void Add(T* item, EnabledSlot& slot) {
    if (slot.IsListed()) return;
    slot.index = entries.size();
    entries.push_back({item, &slot});
  }

  void Remove(EnabledSlot& slot) {
    if (!slot.IsListed()) return;
    entries[slot.index] = {nullptr, nullptr};
    slot.index = EnabledSlot::NotListed;
    ++holes;
    if (walking == 0 && holes * 2 > entries.size()) Squeeze();
  }

  size_t Count() const { return entries.size() - holes; }
  bool Empty() const { return Count() == 0; }

  bool Contains(const T* item) const {
    for (const Entry& entry : entries)
      if (entry.item && entry.item == item) return true;
    return false;
  }

  // The first listed item (the earliest enabled), or null.
  T* First() const {
    for (const Entry& entry : entries)
      if (entry.item) return entry.item;
    return nullptr;
  }

  template <class Visit>
  void ForEach(Visit&& visit) {
    ++walking;
    const size_t count = entries.size();
    for (size_t i = 0; i < count; ++i)
      if (T* item = entries[i].item) visit(*item);
    if (--walking == 0 && holes * 2 > entries.size()) Squeeze();
  }

  void Clear() override {
    for (Entry& entry : entries)
      if (entry.slot) entry.slot->index = EnabledSlot::NotListed;
    entries.clear();
    holes = 0;
  }

  // Never destroyed: components may leave their lists during static destruction at exit.
  static EnabledList& Of() {
    static auto* list = new EnabledList();
    return *list;
  }

 private:
  struct Entry {
    T* item;
    EnabledSlot* slot;
  };

  void Squeeze() {
    size_t kept = 0;
    for (Entry& entry : entries) {
      if (!entry.item) continue;
      entry.slot->index = kept;
      entries[kept++] = entry;
    }
    entries.resize(kept);
    holes = 0;
  }

  std::vector<Entry> entries;
  size_t holes = 0;
  int walking = 0;
};

}  // namespace Engine
