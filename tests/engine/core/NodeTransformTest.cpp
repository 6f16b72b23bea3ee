// World and local transforms through a parent chain, and re-parenting.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/host/HeadlessHost.h"

namespace {

using Engine::Node;
using Engine::Quaternion;
using Engine::Vector3;

// Compares within a tolerance because rotations built from Euler angles leave small rounding
// errors in the results.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class NodeTransform : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::SceneManager::Register(0, "Empty", [](Engine::Scene&) {});
    ASSERT_TRUE(host.Start());
  }
  Engine::HeadlessHost host;
};

TEST_F(NodeTransform, ChildFollowsParentPositionRotationAndScale) {
  Node* parent = Node::Create("Parent");
  parent->SetPosition({10, 0, 0});
  parent->SetRotation(Quaternion::Euler(0, 90, 0));  // +Z turns to +X
  parent->SetLocalScale({2, 2, 2});
  Node* child = Node::Create("Child", parent);
  child->SetLocalPosition({0, 0, 1});
  // Scale comes first, then rotation, then translation: (0, 0, 1) becomes (0, 0, 2), turns to (2,
  // 0, 0), and adding (10, 0, 0) gives (12, 0, 0).
  ExpectNear(child->Position(), {12, 0, 0});
  ExpectNear(child->Forward(), {1, 0, 0});
  ExpectNear(child->LossyScale(), {2, 2, 2});
  ExpectNear(parent->InverseTransformPoint(child->Position()), {0, 0, 1});

  child->SetPosition({10, 4, 0});
  // The world offset from the parent is (0, 4, 0). Undoing a turn about Y leaves it alone, and
  // dividing by the scale of 2 gives (0, 2, 0).
  ExpectNear(child->LocalPosition(), {0, 2, 0});
}

TEST_F(NodeTransform, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
  Node* a = Node::Create("A");
  a->SetPosition({5, 0, 0});
  Node* b = Node::Create("B");
  b->SetPosition({1, 1, 1});
  b->SetParent(a);
  ExpectNear(b->Position(), {1, 1, 1});
  // The new parent has no rotation or scale, so the local position is the plain difference (1, 1,
  // 1) - (5, 0, 0).
  ExpectNear(b->LocalPosition(), {-4, 1, 1});
  EXPECT_EQ(a->ChildCount(), 1u);
  EXPECT_EQ(Engine::SceneManager::ActiveScene().FindRoot("B"), nullptr);

  // With false the local values are kept instead, so the old local position (-4, 1, 1) is now read
  // as a world position.
  b->SetParent(nullptr, false);
  ExpectNear(b->Position(), {-4, 1, 1});
  EXPECT_EQ(a->ChildCount(), 0u);

  a->SetParent(b);
  Engine::LogCapture capture;
  // `a` is already a child of `b`, so the call is refused: `b` stays a root and one error is
  // logged.
  b->SetParent(a);  // would make a cycle
  EXPECT_EQ(b->Parent(), nullptr);
  EXPECT_EQ(capture.Texts(Engine::LogLevel::Error).size(), 1u);
}

TEST_F(NodeTransform, ActiveInHierarchyFollowsAncestors) {
  Node* root = Node::Create("Root");
  Node* leaf = Node::Create("Leaf", Node::Create("Mid", root));
  root->SetActive(false);
  // Deactivating an ancestor leaves the node's own flag alone, which is what lets the leaf come
  // back when only the root is reactivated.
  EXPECT_TRUE(leaf->IsActiveSelf());
  EXPECT_FALSE(leaf->IsActiveInHierarchy());
  root->SetActive(true);
  EXPECT_TRUE(leaf->IsActiveInHierarchy());
}

}  // namespace
