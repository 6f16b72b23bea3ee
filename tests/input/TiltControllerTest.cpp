// The tilt controller samples the accelerometer every frame unless tilt is switched off.
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/host/HeadlessHost.h"
#include "engine/platform/Input.h"
#include "input/TiltController.h"

namespace {

using Engine::Vector3;

// Starts a scene holding just the controller, so the acceleration set by a test is the only input
// it has.
class Tilt : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::SceneManager::Register(0, "Tilt", [](Engine::Scene&) {
      Engine::Node::Create("Tilt")->AddComponent<TiltController>();
    });
    ASSERT_TRUE(host.Start());
    tilt = Engine::SceneManager::ActiveScene().FindRoot("Tilt")->GetComponent<TiltController>();
  }
  Engine::HeadlessHost host;
  TiltController* tilt = nullptr;
};

// The sample is taken during a frame, so each new acceleration needs one before GetTilt shows it.
// Switching off freezes the last value instead of clearing it.
TEST_F(Tilt, SwitchedOffItKeepsTheLastSample) {
  EXPECT_EQ(tilt->GetTilt(), Vector3(0, 0, 0));
  Engine::Input::SetAcceleration({0.25f, -0.5f, -0.75f});
  host.Frame();
  EXPECT_EQ(tilt->GetTilt(), Vector3(0.25f, -0.5f, -0.75f));

  tilt->enableTilt = false;
  Engine::Input::SetAcceleration({1, 0, 0});
  // Several frames pass so that a late or occasional sample would show up too.
  host.Frames(3);
  EXPECT_EQ(tilt->GetTilt(), Vector3(0.25f, -0.5f, -0.75f));

  tilt->enableTilt = true;
  host.Frame();
  EXPECT_EQ(tilt->GetTilt(), Vector3(1, 0, 0));
}

// Tilt is switched off before the test supplies any acceleration, leaving the initial zero in
// place.
TEST_F(Tilt, OffFromTheStartItStaysZero) {
  tilt->enableTilt = false;
  Engine::Input::SetAcceleration({0.5f, 0.5f, 0});
  host.Frames(2);
  EXPECT_EQ(tilt->GetTilt(), Vector3(0, 0, 0));
}

}  // namespace
