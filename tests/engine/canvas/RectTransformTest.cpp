// Canvas scaling, rectangle layout to screen pixels, and screen-to-local conversion.
#include <gtest/gtest.h>

#include <cmath>

#include "CanvasFixture.h"
#include "engine/canvas/RectTransformUtility.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Screen.h"

namespace {

using CanvasTesting::Layout;
using Engine::Rect;
using Engine::Vector2;
using Engine::Vector3;

// Compares the four fields one by one with non-fatal checks, so a failure shows each wrong
// coordinate at once. The tolerance of a thousandth of a pixel absorbs float rounding from scaling
// and turning.
void ExpectRectNear(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

class RectLayout : public CanvasTesting::CanvasFixture {};

// One screen size and blend weight with the scale they should give: match 0 follows the width
// alone, match 1 the height alone.
struct ScaleCase {
  int width, height;
  float match;
  float expected;
};

TEST_F(RectLayout, ScaleFactorBlendsWidthAndHeightRatiosLogarithmically) {
  // The blend runs on base-2 logarithms of width / 800 and height / 600. For 1600 x 300 at 0.5 the
  // logs are 1 and -1, which average to 0 and give scale 1, where a linear blend would give 1.25.
  // For 400 x 1200 at 0.25 they are -1 and 1, so -0.75 + 0.25 = -0.5.
  const ScaleCase cases[] = {
      {1600, 1200, 0.0f, 2.0f},           {1600, 600, 0.0f, 2.0f},
      {1600, 600, 1.0f, 1.0f},            {1600, 600, 0.5f, std::sqrt(2.0f)},
      {1600, 300, 0.5f, 1.0f},            {400, 1200, 0.25f, std::exp2(-0.5f)},
      {800, 600, 0.3f, 1.0f},
  };
  Engine::Canvas* canvas = MakeCanvas("HUD");
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
    // One canvas serves all cases, so its scale must follow the current screen size and match
    // value, not those it was made with.
    Engine::Screen::SetSize(c.width, c.height);
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->ScaleFactor(), c.expected, 1e-5f);
    // The root spans the screen: size in canvas units times its local scale is the screen.
    Engine::RectTransform* root = canvas->GetRectTransform();
    EXPECT_NEAR(root->LocalScale().x, c.expected, 1e-5f);
    // The tolerance is wider here because products of up to 1600 carry a larger float error than
    // the scale itself.
    EXPECT_NEAR(root->Size().x * root->LocalScale().x, static_cast<float>(c.width), 1e-2f);
    EXPECT_NEAR(root->Size().y * root->LocalScale().y, static_cast<float>(c.height), 1e-2f);
    ExpectRectNear(root->ScreenRect(), Rect(0, 0, static_cast<float>(c.width),
                                            static_cast<float>(c.height)));
  }
  // Expand keeps the whole reference area on screen in either orientation; Shrink fills it.
  canvas->screenMatchMode = Engine::CanvasScreenMatch::Expand;
  // Expand takes the smaller ratio: of 1600 / 800 = 2 and 600 / 600 = 1 it picks 1.
  Engine::Screen::SetSize(1600, 600);
  EXPECT_EQ(canvas->ScaleFactor(), 1.0f);
  Engine::Screen::SetSize(390, 844);
  EXPECT_NEAR(canvas->ScaleFactor(), 390.0f / 800.0f, 1e-6f);
  // On the same 390 x 844 screen the ratios are 0.4875 and about 1.407. Shrink takes the larger,
  // so part of the reference width falls outside the screen.
  canvas->screenMatchMode = Engine::CanvasScreenMatch::Shrink;
  EXPECT_NEAR(canvas->ScaleFactor(), 844.0f / 600.0f, 1e-6f);

  // This mode ignores the screen and the match settings left from above and uses scaleFactor as it
  // stands.
  canvas->scaleMode = Engine::CanvasScaleMode::ConstantPixelSize;
  canvas->scaleFactor = 1.5f;
  EXPECT_EQ(canvas->ScaleFactor(), 1.5f);
  // A factor of zero falls back to 1 instead of collapsing the canvas.
  canvas->scaleFactor = 0.0f;
  EXPECT_EQ(canvas->ScaleFactor(), 1.0f);
}

struct LayoutCase {
  const char* name;
  Layout layout;
  Rect expectedPixels;  // on a 1600 x 1200 screen, canvas scale 2 (800 x 600 units)
};

TEST_F(RectLayout, AnchorsPivotAndSizeGiveTheRectangleInScreenPixels) {
  // Size is the anchor span plus sizeDelta, and the pivot lands on the anchor point plus the
  // position. "Stretched with margins" spans 800 x 600 units, less (20, 40) is 780 x 560. Centred
  // on (400, 300) it starts at (10, 20), and doubling gives the expected pixels.
  const LayoutCase cases[] = {
      {"centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}},
       {700, 550, 200, 100}},
      {"bottom-left corner", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 100}}, {20, 40, 200, 200}},
      {"top-right corner", {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}},
       {1480, 1080, 100, 100}},
      {"stretched with margins", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}},
       {20, 40, 1560, 1120}},
      {"stretched, offset pivot", {{0, 0}, {1, 0}, {0, 0}, {5, 0}, {-10, 100}},
       {10, 0, 1580, 200}},
      {"bottom centre, low pivot", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 30}, {100, 100}},
       {700, 60, 200, 200}},
  };
  Engine::Canvas* canvas = MakeCanvas("HUD");
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Images of earlier cases stay under the canvas; siblings have no influence on each other's
    // layout.
    Engine::Image* image = MakeImage(c.name, &canvas->GetNode(), c.layout);
    ExpectRectNear(image->GetRectTransform()->ScreenRect(), c.expectedPixels);
  }
}

TEST_F(RectLayout, ChildrenFollowTheParentsRectangleRotationAndScale) {
  Engine::Canvas* canvas = MakeCanvas("HUD");
  Engine::Image* panel = MakeImage("Panel", &canvas->GetNode(), {.size = {200, 100}});
  panel->GetRectTransform()->SetLocalRotation(Engine::Quaternion::Euler(0, 0, 90));
  // Turned a quarter about its centre: 200 x 100 units become 200 x 400 pixels upright.
  ExpectRectNear(panel->GetRectTransform()->ScreenRect(), Rect(700, 400, 200, 400));

  // Anchored at the panel's right middle, which the turn carries to 100 units above the centre.
  Engine::Image* badge = MakeImage("Badge", &panel->GetNode(),
                                   {{1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10}});
  badge->GetRectTransform()->SetLocalScale(Vector3(3, 1, 1));
  // The badge is 30 x 10 units after its own scale, and the panel's turn makes that 10 wide and 30
  // high, or 20 x 60 pixels. Its centre is at (800, 600 + 200).
  ExpectRectNear(badge->GetRectTransform()->ScreenRect(), Rect(790, 770, 20, 60));
  const auto corners = badge->GetRectTransform()->ScreenCorners();
  // Relative to its centre this corner is (-15, -5) units. The quarter turn makes it (5, -15),
  // which is (10, -30) pixels from (800, 800).
  EXPECT_NEAR(corners[0].x, 810, 1e-3f);  // local bottom-left, turned to the right-bottom
  EXPECT_NEAR(corners[0].y, 770, 1e-3f);

  // A screen change relayouts at the next query.
  Engine::Screen::SetSize(800, 600);
  ExpectRectNear(panel->GetRectTransform()->ScreenRect(), Rect(350, 200, 100, 200));
}

TEST_F(RectLayout, ScreenPointConvertsToTheLocalPointAroundThePivot) {
  Engine::Canvas* canvas = MakeCanvas("HUD");
  Engine::RectTransform* corner =
      MakeImage("Corner", &canvas->GetNode(), {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 100}})
          ->GetRectTransform();
  Vector2 local;
  // The pivot is at pixel (20, 40), so the point is (100, 100) pixels away, or (50, 50) units at
  // scale 2.
  ASSERT_TRUE(Engine::ScreenPointToLocalPointInRectangle(*corner, {120, 140}, nullptr, local));
  EXPECT_EQ(local, Vector2(50, 50));
  ASSERT_TRUE(Engine::ScreenPointToLocalPointInRectangle(*corner, {0, 0}, nullptr, local));
  EXPECT_EQ(local, Vector2(-10, -20));  // outside the rectangle still converts

  // Round trip through a turned, scaled, nested rectangle.
  Engine::RectTransform* panel = MakeImage("Panel", &canvas->GetNode(), {.position = {30, -40}})
                                     ->GetRectTransform();
  panel->SetLocalRotation(Engine::Quaternion::Euler(0, 0, 37));
  Engine::RectTransform* knob =
      MakeImage("Knob", &panel->GetNode(), {.pivot = {0.2f, 0.7f}, .size = {40, 30}})
          ->GetRectTransform();
  // With uneven scale and rotation on both levels, the inverse returns to the starting point only
  // if it undoes the steps in reverse order.
  knob->SetLocalScale(Vector3(1.5f, 0.5f, 1));
  knob->SetLocalRotation(Engine::Quaternion::Euler(0, 0, -80));
  for (Vector2 point : {Vector2(0, 0), Vector2(12.5f, -7), Vector2(-30, 44)}) {
    const Vector2 screen = knob->LocalToScreenPoint(point);
    ASSERT_TRUE(Engine::ScreenPointToLocalPointInRectangle(*knob, screen, nullptr, local));
    EXPECT_NEAR(local.x, point.x, 1e-3f);
    EXPECT_NEAR(local.y, point.y, 1e-3f);
  }
  EXPECT_TRUE(Engine::RectangleContainsScreenPoint(*knob, knob->LocalToScreenPoint({0, 0}), nullptr));
  // With pivot x 0.2 and width 40, the rectangle spans local x -8 to 32, so 40 is outside while
  // the pivot itself is inside.
  EXPECT_FALSE(Engine::RectangleContainsScreenPoint(*knob, knob->LocalToScreenPoint({40, 0}), nullptr));
}

TEST_F(RectLayout, DegenerateRectanglesDoNotConvert) {
  Engine::Canvas* canvas = MakeCanvas("HUD");
  Engine::RectTransform* rect = MakeImage("Flat", &canvas->GetNode(), {})->GetRectTransform();
  const Vector2 untouched(7, 7);
  // The rectangle loses its on-screen area in two ways: zero width by scale, and edge-on by a
  // quarter turn about the vertical axis. The unary plus turns each lambda into a plain function
  // pointer, giving the list a single element type.
  for (auto degenerate : {+[](Engine::RectTransform* r) { r->SetLocalScale(Vector3(0, 1, 1)); },
                          +[](Engine::RectTransform* r) {
                            r->SetLocalRotation(Engine::Quaternion::Euler(0, 90, 0));
                          }}) {
    // Undo the previous case first, so that each one fails for its own reason alone.
    rect->SetLocalScale(Vector3::One());
    rect->SetLocalRotation(Engine::Quaternion::Identity());
    degenerate(rect);
    Vector2 local = untouched;
    // The point is the rectangle's own centre, so the refusal comes from the missing area and not
    // from a miss. A failed conversion must leave the output argument as it was.
    EXPECT_FALSE(Engine::ScreenPointToLocalPointInRectangle(*rect, {800, 600}, nullptr, local));
    EXPECT_EQ(local, untouched);
    EXPECT_FALSE(rect->ContainsScreenPoint({800, 600}));
  }
}

}  // namespace
