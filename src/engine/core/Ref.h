#pragma once
// A weak, generation-checked reference to a node or component that may be removed while it is
// held. `TryGet()` is null once the target is gone, also after its slot has been reused.
#include <type_traits>

#include "engine/core/Assert.h"
#include "engine/core/Object.h"

namespace Engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) : id(target ? target->Id() : ObjectId{}) {}  // NOLINT: implicit on purpose

  // (Checked here, not on the class, so a Ref member may name a type declared but not defined.)
  T* TryGet() const {
    static_assert(std::is_base_of_v<Object, T>, "Ref targets nodes and components");
    return static_cast<T*>(Object::Find(id));
  }
  T& Get() const {
    T* target = TryGet();
    DELVON_ASSERT(target != nullptr, "Ref::Get on a removed object");
    return *target;
  }
  T* operator->() const { return &Get(); }
  explicit operator bool() const { return TryGet() != nullptr; }
  bool IsEmpty() const { return TryGet() == nullptr; }
  void Reset() { id = {}; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.id == b.id; }
  friend bool operator==(const Ref& a, const T* b) { return a.TryGet() == b; }

 private:
  ObjectId id;
};

}  // namespace Engine
