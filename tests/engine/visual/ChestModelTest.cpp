// The chest model: it stands on y = 0, and its lid swings about its hinge alone, up and back,
// when its Euler angles are tweened the shortest way to the open reference.
#include <gtest/gtest.h>

#include <cfloat>

#include "VisualSceneFixture.h"
#include "engine/core/Node.h"
#include "engine/tween/Tween.h"
#include "engine/visual/MeshRenderer.h"
#include "engine/visual/Models.h"

namespace {

using Engine::MeshRenderer;
using Engine::Node;
using Engine::Vector3;

struct Bounds {
  Vector3 min{FLT_MAX, FLT_MAX, FLT_MAX};
  Vector3 max{-FLT_MAX, -FLT_MAX, -FLT_MAX};
};

Bounds WorldBounds(const Node& root) {
  Bounds b;
  for (const MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>())
    for (const Vector3& v : r->DrawnMesh().vertices) {
      const Vector3 w = r->GetNode().TransformPoint(v);
      b.min = Vector3::Min(b.min, w);
      b.max = Vector3::Max(b.max, w);
    }
  return b;
}

class ChestModelTest : public VisualTesting::VisualSceneFixture {};

TEST_F(ChestModelTest, StandsOnTheGroundWithItsLidShut) {
  const Engine::ChestModel chest = Engine::Models::Chest();
  ASSERT_NE(chest.bottom, nullptr);
  ASSERT_NE(chest.top, nullptr);
  ASSERT_NE(chest.openTopReference, nullptr);
  const Bounds all = WorldBounds(*chest.root);
  EXPECT_NEAR(all.min.y, 0.0f, 1e-3f);
  EXPECT_NEAR(all.max.y, 0.8f, 0.02f);
  const Bounds lid = WorldBounds(*chest.top);
  EXPECT_NEAR(lid.min.y, 0.55f, 1e-3f) << "the shut lid rests on the body";
  EXPECT_GT(lid.max.z, 0.3f) << "and covers it to the front";
}

TEST_F(ChestModelTest, TheLidSwingsAboutItsHingeOnlyUpAndBackWhenTweenedOpen) {
  host.Frame();
  const Engine::ChestModel chest = Engine::Models::Chest();
  const Vector3 open = chest.openTopReference->LocalEulerAngles();
  EXPECT_NEAR(open.y, 0.0f, 1e-3f);
  EXPECT_NEAR(open.z, 0.0f, 1e-3f);
  Engine::Tweens::RotateLocalEulerTo(*chest.top, open, 1.0f).SetEase(Engine::Ease::Linear);
  const Vector3 hinge = chest.top->Position();
  // The lid's front edge, 0.7 ahead of the hinge.
  auto frontHeight = [&] { return chest.top->TransformPoint({0, 0, 0.7f}).y; };
  float lastFrontHeight = frontHeight();
  for (int frame = 0; frame < 60; ++frame) {
    host.Frame();
    // About X alone: the lid's sides stay where they are across the chest.
    const Bounds lid = WorldBounds(*chest.top);
    EXPECT_NEAR(lid.min.x, -0.52f, 0.02f);
    EXPECT_NEAR(lid.max.x, 0.52f, 0.02f);
    EXPECT_EQ(chest.top->Position(), hinge);
    EXPECT_GE(frontHeight(), lastFrontHeight - 1e-4f) << "the lid's front only goes up, frame " << frame;
    lastFrontHeight = frontHeight();
  }
  const Bounds lid = WorldBounds(*chest.top);
  EXPECT_GT(lid.max.y, 0.55f + 0.6f) << "open, the lid stands up over its hinge";
  EXPECT_LT(lid.max.z, hinge.z + 0.3f) << "and no longer covers the body";
}

}  // namespace
