// Events and their RAII subscriptions.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Event.h"

namespace {

using Engine::Event;
using Engine::Subscription;

TEST(Event, SubscriberThatUnsubscribesItselfAndAnotherDuringInvocation) {
  Event<int> event;
  std::vector<int> calls;
  Subscription first, second, third;
  first = event.Subscribe([&](int v) {
    calls.push_back(1 * v);
    // The callback drops its own subscription while it is still executing, yet the next statement
    // reads the captured `second`, so the event has to keep the callable alive until it returns.
    first.Reset();   // itself
    second.Reset();  // a later one: not called any more, even in this invocation
  });
  second = event.Subscribe([&](int v) { calls.push_back(2 * v); });
  third = event.Subscribe([&](int v) { calls.push_back(3 * v); });
  event.Invoke(10);
  // 10 is 1 * 10 from the first callback and 30 is 3 * 10 from the third; a 20 would mean the
  // second still ran. The next call adds only 3 * 1.
  EXPECT_EQ(calls, (std::vector<int>{10, 30}));
  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<int>{10, 30, 3}));
}

TEST(Event, SubscribersAddedDuringInvocationWaitForTheNextOne) {
  Event<> event;
  int late = 0;
  std::vector<Subscription> added;
  // The returned handle is stored because dropping it would unsubscribe at once. Each call adds
  // one more subscriber, so the second call runs only the one added by the first and `late` ends
  // at 1, not 2.
  auto sub = event.Subscribe([&] { added.push_back(event.Subscribe([&] { ++late; })); });
  event.Invoke();
  EXPECT_EQ(late, 0);
  event.Invoke();
  EXPECT_EQ(late, 1);
}

TEST(Event, EitherSideMayGoFirst) {
  int calls = 0;
  Subscription outlived;
  {
    Event<> event;
    outlived = event.Subscribe([&] { ++calls; });
    EXPECT_TRUE(outlived.IsActive());
    {
      // This handle unsubscribes at the closing brace; were its callback still listed, `calls`
      // would end at 101.
      Subscription dropped = event.Subscribe([&] { calls += 100; });
    }
    EXPECT_TRUE(event.HasSubscribers());
    event.Invoke();
  }
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(outlived.IsActive());
  outlived.Reset();  // the event is gone: harmless
}

TEST(Event, OwnerDestroyedDuringItsOwnInvocation) {
  auto owner = std::make_optional<Event<>>();
  int after = 0;
  auto killer = owner->Subscribe([&] { owner.reset(); });
  auto next = owner->Subscribe([&] { ++after; });
  owner->Invoke();
  EXPECT_FALSE(owner.has_value());
  EXPECT_EQ(after, 1) << "the invocation in progress completes on its own copy of the list";
}

TEST(Event, MovedSubscriptionKeepsTheCallback) {
  Event<> event;
  int calls = 0;
  Subscription a = event.Subscribe([&] { ++calls; });
  Subscription b = std::move(a);
  EXPECT_FALSE(a.IsActive());  // NOLINT(bugprone-use-after-move): checking the moved-from state
  event.Invoke();
  EXPECT_EQ(calls, 1);
  // Assigning an empty subscription over a live one ends the live one, so the second call leaves
  // the count at 1.
  b = Subscription{};
  event.Invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(event.HasSubscribers());
}

}  // namespace
