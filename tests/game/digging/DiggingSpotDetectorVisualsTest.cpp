// The detector visuals: rings lit by distance, the found state within reach and while digging,
// TierChanged on every change of either, the edge of the range, one ring, frozen rings once no
// spot is left, and the range circle.
#include <cmath>
#include <string>
#include <vector>

#include "game/digging/DetectorVisualsFixture.h"

namespace {

using Delvon::Digging::DiggingSpotDetector;
using Delvon::Digging::DiggingSpotDetectorVisuals;
using Delvon::Testing::Found;
using Delvon::Testing::Lit;
using Delvon::Testing::Unlit;
using Engine::Color;
using Engine::Vector3;
using Strings = std::vector<std::string>;
using Colors = std::vector<Color>;

const Color None = Color::Clear();

class VisualsTest : public Delvon::Testing::DetectorVisualsTest {};

// With the defaults the range is 5 and the reach 2.2: one ring lights under 5, two under 3.6.
TEST_F(VisualsTest, WalkingInLightsRingByRingThenFoundAndTheDigTakesThemAll) {
  Delvon::Testing::LevelSetup s;
  s.depth = 1;  // four frames of digging
  StartVisualLevel(s);
  struct Step {
    float distance;
    Strings tiers;  // raised in this frame
    Colors rings;   // after it
  };
  const Step steps[] = {
      {7.0f, {}, {None, None, None}},  // out of range: nothing lit, nothing raised
      {4.5f, {"+1 False"}, {Lit, Unlit, Unlit}},
      {4.0f, {}, {Lit, Unlit, Unlit}},
      {3.0f, {"+1 False"}, {Lit, Lit, Unlit}},
      {2.0f, {"+1 True"}, {Found, Found, Found}},  // in reach; the detector starts the dig
      {2.0f, {"-3 False"}, {Found, Found, Found}},  // digging: no ring counted, all show found
      {2.0f, {}, {Found, Found, Found}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(Engine::Format("{0}", step.distance));
    tiers.clear();
    MoveSpot(0, {step.distance, 0, 0});
    Frames(1);
    EXPECT_EQ(tiers, step.tiers);
    EXPECT_EQ(RingColors(), step.rings);
  }
  EXPECT_TRUE(digging->IsDigging());
  EXPECT_EQ(visuals->CurrentTier(), 0);
  EXPECT_FALSE(visuals->GreenRange());

  // The spot is dug out and leaves the list: the rings freeze as they are, nothing more is raised.
  ASSERT_TRUE(host->RunUntil([&] { return SpotCount() == 0; }, 20));
  tiers.clear();
  Frames(5);
  EXPECT_FALSE(digging->IsDigging());
  EXPECT_TRUE(tiers.empty());
  EXPECT_EQ(RingColors(), (Colors{Found, Found, Found}));
}

TEST_F(VisualsTest, EnteringAndLeavingTheReachRaisesTheDifferenceOnce) {
  StartVisualLevel();
  // Manual mode with a finger on the screen: standing in reach digs nothing.
  DiggingSpotDetector::FingerLiftTrigger = true;
  host->TouchDown(0, {100, 100});
  struct Step {
    float distance;
    Strings tiers;
  };
  const Step steps[] = {
      {3.0f, {"+2 False"}},  // two rings at once
      {1.0f, {"+1 True"}},   // two rings straight into reach
      {0.5f, {}},            // still found
      {3.0f, {"-1 False"}},  // back to two rings
      {1.0f, {"+1 True"}},
      {6.0f, {"-3 False"}},  // out of range at once
      {2.2f, {"+2 False"}},  // exactly the reach is not in it
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(Engine::Format("{0}", step.distance));
    tiers.clear();
    MoveSpot(0, {0, 0, step.distance});
    Frames(1);
    EXPECT_EQ(tiers, step.tiers);
  }
  EXPECT_FALSE(digging->IsDigging());
}

TEST_F(VisualsTest, ASpotExactlyAtTheMaximumRangeIsFoundButLightsNothing) {
  StartVisualLevel();
  MoveSpot(0, {0, 0, 4.0f});
  Frames(1);
  ASSERT_EQ(visuals->CurrentTier(), 1);
  tiers.clear();
  MoveSpot(0, {0, 0, DiggingSpotDetector::customMaxDistance});
  Delvon::Digging::DiggingSpot* spot = nullptr;
  ASSERT_TRUE(detector->FindDiggingPosition(spot));  // inside the range, inclusive
  Frames(1);
  EXPECT_EQ(tiers, (Strings{"-1 False"}));
  EXPECT_EQ(RingColors(), (Colors{None, None, None}));
}

TEST_F(VisualsTest, WithOneRingOnlyTheReachCounts) {
  StartVisualLevel({}, 1);
  struct Step {
    float distance;
    Strings tiers;
    Color ring;
  };
  const Step steps[] = {
      {2.5f, {}, None},  // in range, out of reach: no threshold to pass
      {1.0f, {"+1 True"}, Found},
      {1.0f, {"-1 False"}, Found},  // the dig has started
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(Engine::Format("{0}", step.distance));
    tiers.clear();
    MoveSpot(0, {step.distance, 0, 0});
    Frames(1);
    EXPECT_EQ(tiers, step.tiers);
    EXPECT_EQ(RingColors(), (Colors{step.ring}));
  }
}

TEST_F(VisualsTest, TheRangeCircleIsDrawnOnceAtStartAroundTheLinesOrigin) {
  StartVisualLevel();
  DiggingSpotDetector::customMaxDistance = 4;  // the circle is drawn when the visuals start
  Frames(1);
  ASSERT_EQ(rangeCircle->PositionCount(), 51);
  EXPECT_EQ(rangeCircle->GetPosition(50), rangeCircle->GetPosition(0));
  EXPECT_NEAR((rangeCircle->GetPosition(0) - Vector3(4, 0, 0)).Magnitude(), 0.0f, 1e-5f);
  for (int i = 0; i < 50; ++i) {
    const Vector3 p = rangeCircle->GetPosition(i), q = rangeCircle->GetPosition(i + 1);
    EXPECT_NEAR(p.Magnitude(), 4.0f, 1e-4f);
    EXPECT_NEAR(p.y, 0.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Angle(p, q), 7.2f, 1e-2f);
  }
  DiggingSpotDetector::customMaxDistance = 6;  // not redrawn
  Frames(1);
  EXPECT_NEAR(rangeCircle->GetPosition(0).x, 4.0f, 1e-5f);
}

TEST_F(VisualsTest, EditingRedrawsTheCircleUnlightsTheRingsAndSharesTheDropOff) {
  StartVisualLevel();
  MoveSpot(0, {0, 0, 3});
  Frames(1);
  DiggingSpotDetector::customMaxDistance = 6;
  visuals->finalDropOff = 0.3f;
  visuals->OnEdited();
  EXPECT_NEAR(rangeCircle->GetPosition(0).x, 6.0f, 1e-5f);
  EXPECT_EQ(RingColors(), (Colors{Unlit, Unlit, Unlit}));
  EXPECT_EQ(DiggingSpotDetectorVisuals::closestDropOff, 0.3f);
  StartVisualLevel();
  EXPECT_EQ(DiggingSpotDetectorVisuals::closestDropOff, 0.1f);  // back to its default at app start
}

}  // namespace
