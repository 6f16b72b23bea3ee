#include "frontend/SpriteTrim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Engine::Color;
using Engine::UiVertex;
using Engine::Vector2;
using Engine::Frontend::OpaqueBounds;
using Engine::Frontend::TrimClearBorder;

// A square of `side` pixels centred at `centre`, turned by `degrees`, its corners taking the
// texture's corners in the order the canvas writes them (top left, top right, bottom right,
// bottom left).
std::vector<UiVertex> Square(Vector2 centre, float side, float degrees) {
  const float a = degrees * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
  const Vector2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  std::vector<UiVertex> square;
  for (int i = 0; i < 4; ++i) {
    const Vector2 p = corners[i] * side;
    square.push_back({centre + Vector2(p.x * c - p.y * s, p.x * s + p.y * c), uvs[i], Color::White()});
  }
  return square;
}

// The screen point of texture point `uv` on the square (bilinear over its corners).
Vector2 At(const std::vector<UiVertex>& q, Vector2 uv) {
  const Vector2 top = q[0].position + (q[1].position - q[0].position) * uv.x;
  const Vector2 bottom = q[3].position + (q[2].position - q[3].position) * uv.x;
  return top + (bottom - top) * uv.y;
}

// The joystick arrow's picture: 256 texels square, opaque only in x 106..149, y 3..30.
const OpaqueBounds Arrow{106.0f / 256, 3.0f / 256, 150.0f / 256, 31.0f / 256, 256, 256};

TEST(SpriteTrim, OpaqueBoundsAreTheOuterEdgesOfTheTexelsThatAreNotClear) {
  std::vector<unsigned char> picture(8 * 4 * 4, 0);
  picture[(1 * 8 + 2) * 4 + 3] = 1;  // (2, 1)
  picture[(2 * 8 + 5) * 4 + 3] = 255;  // (5, 2)
  const OpaqueBounds b = Engine::Frontend::FindOpaqueBounds(picture.data(), 8, 4);
  EXPECT_FLOAT_EQ(b.uMin, 2.0f / 8);
  EXPECT_FLOAT_EQ(b.uMax, 6.0f / 8);
  EXPECT_FLOAT_EQ(b.vMin, 1.0f / 4);
  EXPECT_FLOAT_EQ(b.vMax, 3.0f / 4);
  const std::vector<unsigned char> clear(8 * 4 * 4, 0);
  const OpaqueBounds none = Engine::Frontend::FindOpaqueBounds(clear.data(), 8, 4);
  EXPECT_EQ(none.uMin, 0.0f);
  EXPECT_EQ(none.uMax, 1.0f);
}

TEST(SpriteTrim, ATurnedSquareKeepsTheOpaquePartWithAMarginWhereTheSquareDrewIt) {
  for (float degrees : {0.0f, 33.0f, 90.0f, 180.0f}) {
    SCOPED_TRACE(degrees);
    const auto square = Square({640, 550}, 240, degrees);
    UiVertex out[4];
    ASSERT_TRUE(TrimClearBorder(square.data(), Arrow, out));
    // Two texels beyond the opaque texels, at this size (240 pixels for 256 texels).
    const float margin = 2.0f / 240.0f;
    EXPECT_NEAR(out[0].uv.x, Arrow.uMin - margin, 1e-5f);
    EXPECT_NEAR(out[2].uv.x, Arrow.uMax + margin, 1e-5f);
    EXPECT_NEAR(out[0].uv.y, Arrow.vMin - margin, 1e-5f);
    EXPECT_NEAR(out[2].uv.y, Arrow.vMax + margin, 1e-5f);
    for (const UiVertex& v : out) {
      EXPECT_LT(Vector2::Distance(v.position, At(square, v.uv)), 0.01f) << "every corner where the square had its uv";
      EXPECT_EQ(v.color, Color::White());
    }
  }
}

TEST(SpriteTrim, AShapeThatCannotBeCutIsLeftAsItIs) {
  UiVertex out[4];
  const OpaqueBounds whole{0, 0, 1, 1, 256, 256};
  EXPECT_FALSE(TrimClearBorder(Square({100, 100}, 64, 0).data(), whole, out)) << "nothing clear to leave out";

  auto shaded = Square({100, 100}, 64, 0);
  shaded[2].color = Color(0.5f, 0.5f, 0.5f, 1.0f);
  EXPECT_FALSE(TrimClearBorder(shaded.data(), Arrow, out)) << "a gradient would change";

  auto bent = Square({100, 100}, 64, 0);
  bent[2].position += Vector2(10, 0);
  EXPECT_FALSE(TrimClearBorder(bent.data(), Arrow, out)) << "not a parallelogram";

  auto flat = Square({100, 100}, 64, 0);
  for (UiVertex& v : flat) v.uv = {0.5f, 0.5f};
  EXPECT_FALSE(TrimClearBorder(flat.data(), Arrow, out)) << "one texture point for the whole shape";
}

TEST(SpriteTrim, APictureDrawnSmallKeepsAWiderMarginOfTexels) {
  // 24 pixels for 256 texels: two pixels are 21 texels, more than the two-texel margin.
  const auto square = Square({50, 50}, 24, 0);
  UiVertex out[4];
  ASSERT_TRUE(TrimClearBorder(square.data(), Arrow, out));
  EXPECT_NEAR(out[0].uv.x, Arrow.uMin - 2.0f / 24.0f, 1e-5f);
  EXPECT_NEAR(out[0].uv.y, 0.0f, 1e-6f) << "clamped to the picture";
}

}  // namespace
