#include "engine/core/Object.h"

#include <vector>

namespace Engine {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct SlotTable {
  std::vector<Slot> slots{Slot{}};  // index 0 stays unused so a default id is never live
  std::vector<uint32_t> freeList;
};

SlotTable& Table() {
  static SlotTable table;
  return table;
}

}  // namespace

Object::Object() {
  SlotTable& table = Table();
  uint32_t index;
  if (!table.freeList.empty()) {
    index = table.freeList.back();
    table.freeList.pop_back();
  } else {
    index = static_cast<uint32_t>(table.slots.size());
    table.slots.emplace_back();
  }
  table.slots[index].object = this;
  id = ObjectId{index, table.slots[index].generation};
}

Object::~Object() {
  SlotTable& table = Table();
  Slot& slot = table.slots[id.index];
  // Free the slot and bump its generation, so ids handed out before stay dead after reuse.
  slot.object = nullptr;
  if (++slot.generation == 0) slot.generation = 1;
  table.freeList.push_back(id.index);
}

Object* Object::Find(ObjectId id) {
  SlotTable& table = Table();
  if (id.generation == 0 || id.index >= table.slots.size()) return nullptr;
  const Slot& slot = table.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace Engine
