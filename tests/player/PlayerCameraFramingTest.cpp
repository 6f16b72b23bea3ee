// The camera framed for the screen's shape: the designer's field of view where the circle around
// the character fits, just wide enough for it on a narrower screen (its widest point at the
// share of the half screen it may fill), and never past the cap; a screen too narrow to show the
// ground across has the camera moved back first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/host/HeadlessHost.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/visual/Camera.h"
#include "player/PlayerCameraFraming.h"

namespace {

using Engine::Vector3;

class PlayerCameraFramingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::SceneManager::Register(0, "Framed", [this](Engine::Scene&) {
      target = Engine::Node::Create("Target");
      target->SetPosition({3, 0, 4});
      Engine::Node* eye = Engine::Node::Create("Camera");
      const Vector3 offset(0, 12, -9), lookAt(0, 0, -2.5f);
      eye->SetPositionAndRotation(target->Position() + offset, Engine::Quaternion::LookRotation(lookAt - offset));
      camera = eye->AddComponent<Engine::Camera>();
      framing = eye->AddComponent<PlayerCameraFraming>();
      framing->camera = camera;
      framing->target = target;
      framing->keepInView = 5;
      framing->fill = 0.9f;
    });
    ASSERT_TRUE(host.Start());
  }

  // The largest share of the half screen any point of the circle takes, across or up and down.
  float WidestShare(float aspect) const {
    const float tanHalf = std::tan(camera->fieldOfView * 0.5f * Engine::Mathf::Deg2Rad);
    float widest = 0;
    const Engine::Matrix4x4 view = camera->WorldToCameraMatrix();
    for (int i = 0; i < 360; ++i) {
      const float a = static_cast<float>(i) * Engine::Mathf::Deg2Rad;
      const Vector3 p = view.MultiplyPoint3x4(target->Position() + Vector3(std::cos(a), 0, std::sin(a)) * 5.0f);
      widest = std::max({widest, std::fabs(p.x) / (p.z * tanHalf * aspect), std::fabs(p.y) / (p.z * tanHalf)});
    }
    return widest;
  }

  Engine::HeadlessHost host;
  Engine::Node* target = nullptr;
  Engine::Camera* camera = nullptr;
  PlayerCameraFraming* framing = nullptr;
};

TEST_F(PlayerCameraFramingTest, AWideScreenKeepsTheFieldOfViewAndANarrowOneWidensItJustEnough) {
  struct Case {
    int width, height;
    bool widened;
  };
  for (const Case c : {Case{1280, 720, false}, Case{2560, 1080, false}, Case{390, 844, true}, Case{1080, 2400, true},
                       Case{720, 720, false}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    Engine::Screen::SetSize(c.width, c.height);
    host.Frame();
    const float aspect = static_cast<float>(c.width) / static_cast<float>(c.height);
    EXPECT_FLOAT_EQ(camera->fieldOfView, framing->FieldOfViewFor(aspect));
    if (c.widened) {
      EXPECT_GT(camera->fieldOfView, 60.0f);
      EXPECT_NEAR(WidestShare(aspect), 0.9f, 0.002f) << "the circle just fills its share";
    } else {
      EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);
      EXPECT_LT(WidestShare(aspect), 0.9f);
    }
  }
  // The same framing wherever the character walks: the camera follows, the shape stays.
  Engine::Screen::SetSize(390, 844);
  host.Frame();
  const float upright = camera->fieldOfView;
  target->SetPosition({-6, 0, 10});
  camera->GetNode().SetPosition(target->Position() + Vector3(0, 12, -9));
  host.Frame();
  EXPECT_NEAR(camera->fieldOfView, upright, 1e-3f);
}

TEST_F(PlayerCameraFramingTest, TheFieldOfViewStopsAtItsCap) {
  framing->maxFieldOfView = 70.0f;
  Engine::Screen::SetSize(300, 1200);
  host.Frame();
  EXPECT_FLOAT_EQ(camera->fieldOfView, 70.0f);
  framing->camera = nullptr;  // nothing to frame: the camera keeps what it has
  camera->fieldOfView = 45.0f;
  host.Frame();
  EXPECT_FLOAT_EQ(camera->fieldOfView, 45.0f);
}

// An upright phone sees the ground either side of the character by the camera moving back
// along its view, not by a wider view; a wide screen is left as it was, and the moves never add
// up from frame to frame while nothing else places the camera.
TEST_F(PlayerCameraFramingTest, ANarrowScreenMovesTheCameraBackToSeeAcross) {
  framing->keepAcross = 8;
  framing->maxPullBack = 30;
  Engine::Node& eye = camera->GetNode();
  const Vector3 start = eye.Position();
  const Vector3 forward = eye.Forward();

  Engine::Screen::SetSize(1280, 720);
  host.Frames(3);
  EXPECT_EQ(eye.Position(), start);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);

  Engine::Screen::SetSize(390, 844);
  host.Frames(3);
  const Vector3 moved = eye.Position() - start;
  EXPECT_GT(moved.Magnitude(), 1.0f);
  EXPECT_NEAR(Vector3::Dot(moved.Normalized(), forward), -1.0f, 1e-4f) << "straight back along the view";
  EXPECT_NEAR(framing->PullBackFor(390.0f / 844.0f), 0.0f, 1e-3f) << "from there no further move is needed";
  // The points either side now just fill their share across, at the designer's view.
  const float aspect = 390.0f / 844.0f;
  const float tanHalf = std::tan(camera->fieldOfView * 0.5f * Engine::Mathf::Deg2Rad);
  const Engine::Matrix4x4 view = camera->WorldToCameraMatrix();
  float widest = 0;
  for (const float side : {-8.0f, 8.0f}) {
    const Vector3 p = view.MultiplyPoint3x4(target->Position() + Vector3(side, 0, 0));
    widest = std::max(widest, std::fabs(p.x) / (p.z * tanHalf * aspect));
  }
  EXPECT_NEAR(widest, 0.9f, 1e-3f);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f) << "far enough back, the range circle fits unwidened";

  // Back on the wide screen the camera returns to where it stood.
  Engine::Screen::SetSize(1280, 720);
  host.Frames(2);
  EXPECT_LT((eye.Position() - start).Magnitude(), 1e-3f);

  // The cap holds.
  framing->maxPullBack = 2;
  Engine::Screen::SetSize(390, 844);
  host.Frames(2);
  EXPECT_NEAR((eye.Position() - start).Magnitude(), 2.0f, 1e-3f);
}

}  // namespace
