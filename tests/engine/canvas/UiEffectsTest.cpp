// The shine sweeps across its rectangle while it plays and stays inside it; the outline frames
// its rectangle while enabled.
#include <gtest/gtest.h>

#include <algorithm>

#include "CanvasFixture.h"
#include "engine/canvas/OutlineEffect.h"
#include "engine/canvas/ShineEffect.h"
#include "engine/canvas/UiDrawList.h"

namespace {

using CanvasTesting::Layout;
using Engine::Node;
using Engine::Rect;
using Engine::UiDrawList;
using Engine::Vector2;

class UiEffectsTest : public CanvasTesting::CanvasFixture {
 protected:
  void SetUp() override {
    CanvasFixture::SetUp();
    canvas = MakeCanvas("Canvas");
    // 1600 x 1200 pixels on an 800 x 600 canvas: the 100 x 50 button is 200 x 100 pixels with its
    // centre at the screen's centre.
    button = Node::Create("Button", &canvas->GetNode());
    CanvasTesting::AddRect(button, Layout{.size = {100, 50}});
  }

  const UiDrawList& Draw() {
    list.Clear(1200);
    for (const Engine::Canvas* c : Engine::Canvas::ActiveCanvases()) c->AppendTo(list);
    return list;
  }

  // The window-pixel bounds of every vertex drawn.
  Rect Bounds() const {
    Vector2 min = list.vertices.front().position, max = min;
    for (const auto& v : list.vertices) {
      min = Vector2::Min(min, v.position);
      max = Vector2::Max(max, v.position);
    }
    return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
  }

  Engine::Canvas* canvas = nullptr;
  Node* button = nullptr;
  UiDrawList list;
};

TEST_F(UiEffectsTest, TheShineSweepsOnceInsideItsRectangleAndIsHiddenOtherwise) {
  auto* shine = button->AddComponent<Engine::ShineEffect>();
  shine->duration = 0.5f;
  EXPECT_TRUE(Draw().commands.empty()) << "hidden before it plays";

  shine->Play();
  host.Frames(15);  // a quarter of a second: half way
  EXPECT_NEAR(shine->Location(), 0.5f, 0.05f);
  Draw();
  ASSERT_EQ(list.commands.size(), 1u);
  const Rect band = Bounds();
  // The button spans x 700..900 and y 550..650 in window pixels; the band is a part of it.
  EXPECT_GE(band.XMin(), 700.0f - 1e-3f);
  EXPECT_LE(band.XMax(), 900.0f + 1e-3f);
  EXPECT_NEAR(band.YMin(), 550.0f, 1e-3f);
  EXPECT_NEAR(band.YMax(), 650.0f, 1e-3f);
  EXPECT_LT(band.width, 200.0f);

  // Moving right as time goes on.
  host.Frames(6);
  Draw();
  EXPECT_GT(Bounds().XMin(), band.XMin());

  host.Frames(20);  // past the end of the sweep
  EXPECT_EQ(shine->Location(), -1.0f);
  EXPECT_TRUE(Draw().commands.empty());
  EXPECT_TRUE(shine->IsPlaying()) << "a finished sweep still counts as played until stopped";
}

TEST_F(UiEffectsTest, PlayRestartsFromTheLeftAndStopOrResetHideTheBand) {
  auto* shine = button->AddComponent<Engine::ShineEffect>();
  shine->duration = 1.0f;
  shine->Play();
  host.Frames(40);
  const float late = shine->Location();
  shine->Play();
  EXPECT_LT(shine->Location(), late);
  EXPECT_NEAR(shine->Location(), 0.0f, 1e-6f);

  shine->Stop();
  EXPECT_FALSE(shine->IsPlaying());
  EXPECT_TRUE(Draw().commands.empty());
  shine->Play();
  host.Frames(10);
  shine->Reset();
  EXPECT_FALSE(shine->IsPlaying());
  EXPECT_EQ(shine->Location(), -1.0f);
  EXPECT_TRUE(Draw().commands.empty());
}

TEST_F(UiEffectsTest, ALoopingShineComesBackAfterItsDelay) {
  auto* shine = button->AddComponent<Engine::ShineEffect>();
  shine->duration = 0.5f;
  shine->loop = true;
  shine->loopDelay = 0.5f;
  shine->Play();
  host.Frames(45);  // 0.75 s: between two sweeps
  EXPECT_EQ(shine->Location(), -1.0f);
  host.Frames(30);  // 1.25 s: half way through the second
  EXPECT_NEAR(shine->Location(), 0.5f, 0.05f);
}

TEST_F(UiEffectsTest, TheOutlineFramesItsRectangleWhileEnabled) {
  auto* outline = button->AddComponent<Engine::OutlineEffect>();
  outline->width = 5;  // 10 pixels
  Draw();
  ASSERT_EQ(list.commands.size(), 4u);
  const Rect frame = Bounds();
  EXPECT_NEAR(frame.XMin(), 690.0f, 1e-3f);
  EXPECT_NEAR(frame.XMax(), 910.0f, 1e-3f);
  EXPECT_NEAR(frame.YMin(), 540.0f, 1e-3f);
  EXPECT_NEAR(frame.YMax(), 660.0f, 1e-3f);
  // Nothing of it lies inside the button.
  for (const auto& v : list.vertices) {
    const bool inside = v.position.x > 700.0f + 1e-3f && v.position.x < 900.0f - 1e-3f &&
                        v.position.y > 550.0f + 1e-3f && v.position.y < 650.0f - 1e-3f;
    EXPECT_FALSE(inside) << v.position.x << ", " << v.position.y;
  }
  // Scaled with its rectangle, as a pressed button's pulse scales it.
  button->SetLocalScale({2, 2, 1});
  Draw();
  EXPECT_NEAR(Bounds().width, 440.0f, 1e-3f);

  outline->SetEnabled(false);
  EXPECT_TRUE(Draw().commands.empty());
}

}  // namespace
