// Weak references that read as empty once their target is removed, even after slot reuse.
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/host/HeadlessHost.h"

namespace {

using Engine::Node;
using Engine::Ref;

class Marker : public Engine::Component {};

TEST(Ref, EmptyAfterRemovalAndAfterItsSlotIsReused) {
  Engine::SceneManager::Register(0, "Empty", [](Engine::Scene&) {});
  Engine::HeadlessHost host;
  ASSERT_TRUE(host.Start());
  Node* node = Node::Create("Target");
  Marker* marker = node->AddComponent<Marker>();
  Ref<Node> nodeRef = node;
  Ref<Marker> markerRef = marker;
  const Engine::ObjectId oldId = marker->Id();
  ASSERT_EQ(markerRef.TryGet(), marker);

  node->Remove();
  EXPECT_TRUE(nodeRef) << "removal waits for the end of the frame";
  host.Frame();
  EXPECT_FALSE(nodeRef);
  EXPECT_EQ(markerRef.TryGet(), nullptr);

  // New objects take the freed slots; the old references stay empty.
  Node* reused = Node::Create("Reused");
  Marker* reusedMarker = reused->AddComponent<Marker>();
  EXPECT_TRUE(reusedMarker->Id().index == oldId.index || reused->Id().index == oldId.index);
  EXPECT_EQ(markerRef.TryGet(), nullptr);
  EXPECT_EQ(nodeRef.TryGet(), nullptr);
  EXPECT_TRUE(Ref<Marker>(reusedMarker));
  EXPECT_FALSE(Ref<Marker>());
}

}  // namespace
