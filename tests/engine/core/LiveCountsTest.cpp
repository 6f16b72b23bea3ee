// The read-only counts that leak checks rely on: live subscriptions of an event and live nodes.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/host/HeadlessHost.h"

namespace {

using Engine::Node;

TEST(SubscriberCount, FollowsSubscriptionsThroughMovesResetsAndRemovalDuringAnInvocation) {
  Engine::Event<int> event;
  EXPECT_EQ(event.SubscriberCount(), 0u);
  Engine::Subscription a = event.Subscribe([](int) {});
  std::optional<Engine::Subscription> b = event.Subscribe([](int) {});
  EXPECT_EQ(event.SubscriberCount(), 2u);

  Engine::Subscription moved = std::move(a);
  EXPECT_EQ(event.SubscriberCount(), 2u) << "a move keeps the one subscription";
  moved.Reset();
  EXPECT_EQ(event.SubscriberCount(), 1u);

  // A callback that drops its own subscription no longer counts while the invocation runs.
  size_t seenInside = 99;
  Engine::Subscription self;
  // The handle is declared first and assigned afterwards so that the callback can capture it by
  // reference and reset it.
  self = event.Subscribe([&](int) {
    self.Reset();
    seenInside = event.SubscriberCount();
  });
  event.Invoke(1);
  // Two subscriptions are live when the call starts, `b` and `self`. Resetting `self` leaves 1 at
  // once, not only after the invocation ends.
  EXPECT_EQ(seenInside, 1u);
  EXPECT_EQ(event.SubscriberCount(), 1u);
  b.reset();
  EXPECT_EQ(event.SubscriberCount(), 0u);
  EXPECT_FALSE(event.HasSubscribers());
}

TEST(NodeLiveCount, CountsNodesUntilTheirMemoryIsFreed) {
  // The count covers the whole process, so the checks compare with this starting value instead of
  // assuming zero.
  const size_t before = Node::LiveCount();
  Engine::SceneManager::Register(0, "Nodes", [](Engine::Scene&) {
    Node* root = Node::Create("Root");
    Node::Create("Child", root);
    Node::Create("Other");
  });
  Engine::SceneManager::Register(1, "Empty", [](Engine::Scene&) {});
  Engine::HeadlessHost host;
  ASSERT_TRUE(host.Start());
  EXPECT_EQ(Node::LiveCount(), before + 3);

  Engine::SceneManager::ActiveScene().FindRoot("Root")->Remove();
  EXPECT_EQ(Node::LiveCount(), before + 3) << "removal happens at the end of the frame";
  host.Frame();
  // Root and Child go together, which leaves Other: 3 - 2 = 1.
  EXPECT_EQ(Node::LiveCount(), before + 1) << "a removed node takes its children";

  Node::Create("Kept")->MarkPersistent();
  Engine::SceneManager::LoadScene("Empty");
  host.Frame();
  // The total stays at 1 but the node is a different one: Kept was added and Other went with its
  // scene. The load needs the frame above to take effect.
  EXPECT_EQ(Node::LiveCount(), before + 1) << "only the persistent node survives the load";
  host.Quit();
  // Quitting frees persistent nodes too, so the count returns to its starting value.
  EXPECT_EQ(Node::LiveCount(), before);
}

}  // namespace
