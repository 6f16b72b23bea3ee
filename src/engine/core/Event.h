#pragma once
// A list of subscriber callbacks. `Subscribe` returns a move-only `Subscription`; dropping it
// unsubscribes. Either side may be destroyed first. Invoking is safe while callbacks subscribe
// or unsubscribe: a callback removed during an invocation is not called afterwards (not even in
// that invocation), and one added during an invocation is called from the next one on.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/MainThread.h"

namespace Engine {

namespace detail {
// The type-erased side a subscription needs to remove itself.
struct EventStateBase {
  virtual ~EventStateBase() = default;
  virtual void Remove(uint64_t id) = 0;
};
}  // namespace detail

class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<detail::EventStateBase> state, uint64_t id)
      : state(std::move(state)), id(id) {}
  Subscription(Subscription&& other) noexcept
      : state(std::move(other.state)), id(std::exchange(other.id, 0)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      state = std::move(other.state);
      id = std::exchange(other.id, 0);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  // Unsubscribes now; harmless when the event is already gone.
  void Reset() {
    if (id != 0) {
      if (auto live = state.lock()) live->Remove(id);
    }
    state.reset();
    id = 0;
  }
  bool IsActive() const { return id != 0 && !state.expired(); }

 private:
  std::weak_ptr<detail::EventStateBase> state;
  uint64_t id = 0;
};

template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  Event() : state(std::make_shared<State>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  Subscription Subscribe(Callback callback) {
    uint64_t id = ++state->nextId;
    state->slots.push_back(Slot{id, std::move(callback)});
    return Subscription(state, id);
  }

  bool HasSubscribers() const { return SubscriberCount() > 0; }
  // Live subscriptions (one removed during an invocation no longer counts).
  size_t SubscriberCount() const {
    size_t count = 0;
    for (const Slot& slot : state->slots)
      if (slot.id != 0) ++count;
    return count;
  }

  // Main thread only (checked in debug builds): other threads post to it instead.
  void Invoke(Args... args) const {
    DELVON_ASSERT_MAIN_THREAD();
    // Keep the state alive even if a callback destroys the event's owner.
    std::shared_ptr<State> keep = state;
    const size_t count = keep->slots.size();
    ++keep->depth;
    for (size_t i = 0; i < count; ++i) {
      // A deque keeps slots in place while callbacks append; removed slots (id 0) are skipped
      // and erased only once no invocation is running.
      if (keep->slots[i].id == 0) continue;
      keep->slots[i].callback(args...);
    }
    if (--keep->depth == 0) keep->Compact();
  }

  void operator()(Args... args) const { Invoke(args...); }

 private:
  struct Slot {
    uint64_t id;
    Callback callback;
  };
  struct State : detail::EventStateBase {
    std::deque<Slot> slots;
    uint64_t nextId = 0;
    int depth = 0;
    void Remove(uint64_t id) override {
      for (Slot& slot : slots) {
        if (slot.id == id) {
          slot.id = 0;
          break;
        }
      }
      if (depth == 0) Compact();
    }
    void Compact() {
      std::erase_if(slots, [](const Slot& slot) { return slot.id == 0; });
    }
  };
  std::shared_ptr<State> state;
};

}  // namespace Engine
