// A canvas standing in the world is drawn where the camera sees its node, and not at all when
// the node is behind the camera.
#include <gtest/gtest.h>

#include "CanvasFixture.h"
#include "engine/canvas/UiDrawList.h"
#include "engine/visual/Camera.h"

namespace {

using Engine::Node;
using Engine::Vector2;
using Engine::Vector3;

class WorldCanvasTest : public CanvasTesting::CanvasFixture {
 protected:
  void SetUp() override {
    CanvasFixture::SetUp();
    camera = Node::Create("Camera")->AddComponent<Engine::Camera>();
    canvas = MakeCanvas("Bar");
    canvas->renderMode = Engine::CanvasRenderMode::WorldSpace;
    canvas->worldCamera = camera;
    auto* root = canvas->GetRectTransform();
    root->sizeDelta = {100, 20};
    // A canvas unit is a centimetre: the panel is 1 m x 20 cm.
    canvas->GetNode().SetLocalScale({0.01f, 0.01f, 0.01f});
    canvas->GetNode().SetPosition({1, 0.5f, 8});
    MakeImage("Fill", &canvas->GetNode(), {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
  }

  const Engine::UiDrawList& Draw() {
    list.Clear(1200);
    for (const Engine::Canvas* c : Engine::Canvas::ActiveCanvases()) c->AppendTo(list);
    return list;
  }

  static Vector2 Window(Vector3 screen) { return {screen.x, 1200.0f - screen.y}; }

  Engine::Camera* camera = nullptr;
  Engine::Canvas* canvas = nullptr;
  Engine::UiDrawList list;
};

TEST_F(WorldCanvasTest, ThePanelIsDrawnWhereTheCameraSeesItsCorners) {
  Draw();
  ASSERT_EQ(list.commands.size(), 1u);
  // Image corners: bottom-left, top-left, top-right, bottom-right, half a metre and ten
  // centimetres from the node.
  const Vector3 at(1, 0.5f, 8);
  const Vector3 corners[4] = {at + Vector3(-0.5f, -0.1f, 0), at + Vector3(-0.5f, 0.1f, 0),
                              at + Vector3(0.5f, 0.1f, 0), at + Vector3(0.5f, -0.1f, 0)};
  for (int i = 0; i < 4; ++i) {
    const Vector2 expected = Window(camera->WorldToScreenPoint(corners[i]));
    const Vector2 drawn = list.vertices[list.commands[0].firstVertex + static_cast<uint32_t>(i)].position;
    EXPECT_NEAR(drawn.x, expected.x, 1.0f) << i;
    EXPECT_NEAR(drawn.y, expected.y, 1.0f) << i;
  }
  // And the pointer finds it there.
  const Vector3 middle = camera->WorldToScreenPoint(at);
  EXPECT_NE(Engine::Canvas::RaycastAll({middle.x, middle.y}), nullptr);
}

TEST_F(WorldCanvasTest, NothingIsDrawnOrHitBehindTheCamera) {
  canvas->GetNode().SetPosition({0, 0, -3});
  EXPECT_TRUE(Draw().commands.empty());
  EXPECT_EQ(Engine::Canvas::RaycastAll({800, 600}), nullptr);
  canvas->worldCamera = nullptr;  // the main camera is the same one
  EXPECT_TRUE(Draw().commands.empty());
  camera->SetEnabled(false);  // no camera at all
  canvas->GetNode().SetPosition({1, 0.5f, 8});
  EXPECT_TRUE(Draw().commands.empty());
}

}  // namespace
