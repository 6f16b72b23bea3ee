// Loose pieces: impulses, one-step forces, landing on the ground.
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/host/HeadlessHost.h"
#include "engine/physics/Rigidbody.h"

namespace {

using Engine::Node;
using Engine::Rigidbody;

// Steps one loose piece headless and checks its motion. SetUp starts an empty scene and puts the
// piece at y = 5; a test then pushes it and runs frames of 0.02 s. An impulse shows in the
// velocity at once, while a plain force waits for the next step, so its effect is read after a
// frame.
class RigidbodyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::SceneManager::Register(0, "Empty", [](Engine::Scene&) {});
    ASSERT_TRUE(host.Start());
    Node* node = Node::Create("Piece");
    node->SetPosition({0, 5, 0});
    body = node->AddComponent<Rigidbody>();
    body->radius = 0.25f;
  }
  Engine::HeadlessHost host{{.frameTime = 0.02f}};
  Rigidbody* body = nullptr;
};

TEST_F(RigidbodyTest, ImpulseChangesVelocityAtOnceAndGravityPullsDown) {
  body->AddForce({2, 0, 0}, Engine::ForceMode::Impulse);
  EXPECT_EQ(body->velocity, Engine::Vector3(2, 0, 0));
  host.Frames(10);  // 0.2 s: one step per frame
  const Engine::Vector3 p = body->GetNode().Position();
  EXPECT_NEAR(p.x, 0.4f, 1e-4f);
  EXPECT_NEAR(body->velocity.y, -9.81f * 0.2f, 1e-3f);
  EXPECT_LT(p.y, 5.0f);
}

TEST_F(RigidbodyTest, ContinuousForceActsInTheNextStepOnly) {
  body->useGravity = false;
  body->AddForce({0, 0, 50});  // 50 N on 1 kg for one 0.02 s step
  host.Frame();
  EXPECT_NEAR(body->velocity.z, 1.0f, 1e-5f);
  host.Frame();
  // The first step used the force up, so the speed stays at 1 and does not grow to 2.
  EXPECT_NEAR(body->velocity.z, 1.0f, 1e-5f);
}

TEST_F(RigidbodyTest, LandsOnTheGroundAndComesToRest) {
  Engine::Physics::SetGroundHeight(1);
  body->AddForce({3, 0, 0}, Engine::ForceMode::Impulse);
  // Six seconds: the fall of 3.75 units takes about 0.9 s, and the rest is for the sideways slide
  // to die out.
  host.Frames(300);
  EXPECT_TRUE(body->IsGrounded());
  // The piece rests on its radius: 1 + 0.25.
  EXPECT_FLOAT_EQ(body->GetNode().Position().y, 1.25f);
  EXPECT_LT(body->velocity.Magnitude(), 1e-3f);
}

TEST_F(RigidbodyTest, DisabledBodiesDoNotMove) {
  body->GetNode().SetActive(false);
  host.Frames(10);
  EXPECT_EQ(body->GetNode().Position(), Engine::Vector3(0, 5, 0));
  EXPECT_EQ(Engine::Physics::ActiveBodyCount(), 0u);
}

}  // namespace
