#pragma once
// Base of everything in a scene that can be removed while others still hold it (nodes and
// components). Each object owns one slot in a generation-checked table, so a `Ref<T>` can tell
// a live object from a removed one even after the slot has been reused.
#include <cstdint>

namespace Engine {

struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live object
  friend bool operator==(ObjectId, ObjectId) = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId Id() const { return id; }

  // The live object behind an id, or null once it has been removed.
  static Object* Find(ObjectId id);

 private:
  ObjectId id;
};

}  // namespace Engine
