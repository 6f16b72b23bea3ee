// The treasure detector: the detection range and the strict reach, the manual trigger mode,
// the normalised distance, the proximity flag, and the shared values' start-up reset.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Format.h"
#include "game/digging/DiggingLevelFixture.h"

namespace {

using Corvane::Players::PlayerMovement;
using Delvon::Digging::DiggingSpot;
using Delvon::Digging::DiggingSpotDetector;
using Engine::Vector3;

// The character and its detector stand at the origin.
class DetectorTest : public Delvon::Testing::DiggingLevelTest {};

// The range includes its limit. Each row checks the direct search first and then the spot the
// detector itself has chosen after one frame.
TEST_F(DetectorTest, ASpotExactlyAtTheMaximumRangeIsDetected) {
  struct Case {
    float distance;
    bool found;
  };
  // nextafter gives the very next float above 5, so the two rows differ by the smallest possible
  // step and would show a changed comparison.
  const Case cases[] = {{5.0f, true}, {std::nextafter(5.0f, 6.0f), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Engine::Format("{0}", c.distance));
    StartLevel({});
    MoveSpot(0, {0, 0, c.distance});
    DiggingSpot* found = nullptr;
    EXPECT_EQ(detector->FindDiggingPosition(found), c.found);
    Frames(1);
    EXPECT_EQ(detector->ClosestDiggingSpot(), c.found ? Spot(0) : nullptr);
    // At the edge of detection the normalised distance is 1: detected, but not yet "close".
    EXPECT_FALSE(PlayerMovement::IsCloseToTreasure);
  }
}

// The distances are 4, 3 and 3: spot 1 beats spot 0 by being nearer and ties with spot 2, where
// the earlier place in the list decides.
TEST_F(DetectorTest, TheNearestSpotWinsAndTheEarlierOneOnATie) {
  Delvon::Testing::LevelSetup s;
  s.maxSpots = 3;
  StartLevel(s);
  MoveSpot(0, {0, 0, 4});
  MoveSpot(1, {3, 0, 0});
  MoveSpot(2, {0, 0, -3});
  DiggingSpot* found = nullptr;
  ASSERT_TRUE(detector->FindDiggingPosition(found));
  EXPECT_EQ(found, Spot(1));
}

// The reach excludes its limit, unlike the range: at exactly 2.2 nothing is dug, one float below
// it the dig starts.
TEST_F(DetectorTest, ASpotExactlyAtTheTriggerDistanceIsNotInReach) {
  struct Case {
    bool manual;
    float distance;
    bool digs;
  };
  const Case cases[] = {
      {false, 2.2f, false},
      {false, std::nextafter(2.2f, 0.0f), true},
      // The manual mode measures with its own reach.
      {true, 1.5f, false},
      {true, std::nextafter(1.5f, 0.0f), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Engine::Format("{0} {1}", c.manual, c.distance));
    StartLevel({});
    // These values are static and reset by each app start, so they have to be set after
    // StartLevel.
    DiggingSpotDetector::FingerLiftTrigger = c.manual;
    DiggingSpotDetector::customManualDigDistance = 1.5f;
    MoveSpot(0, {c.distance, 0, 0});
    int found = 0;
    auto subscription = detector->DiggingSpotFound.Subscribe([&](DiggingSpot*) { ++found; });
    Frames(1);
    EXPECT_EQ(detector->InRangeToDig(), c.digs);
    EXPECT_EQ(found, c.digs ? 1 : 0);
    EXPECT_EQ(digging->IsDigging(), c.digs);
    // Holds in all four rows, since being close depends on the range of 5 and not on the reach.
    EXPECT_TRUE(PlayerMovement::IsCloseToTreasure);
  }
}

// The spot at 0.5 is in reach from the start, so only the finger holds the dig back. The detector
// still tracks the closest spot meanwhile.
TEST_F(DetectorTest, ManualModeDigsOnlyAfterTheFingerIsLifted) {
  StartLevel({});
  DiggingSpotDetector::FingerLiftTrigger = true;
  MoveSpot(0, {0.5f, 0, 0});
  host->TouchDown(0, {100, 100});
  Frames(5);
  EXPECT_FALSE(digging->IsDigging());
  EXPECT_EQ(detector->ClosestDiggingSpot(), Spot(0));
  host->TouchUp(0, {100, 100});
  Frames(1);  // the finger leaves the screen in this frame
  EXPECT_FALSE(digging->IsDigging());
  // A lifted finger still counts in the frame of its release, so the dig starts one frame later.
  Frames(1);
  EXPECT_TRUE(digging->IsDigging());
}

TEST_F(DetectorTest, ManualModeAlsoWaitsForTheMouseButton) {
  StartLevel({});
  DiggingSpotDetector::FingerLiftTrigger = true;
  MoveSpot(0, {0.5f, 0, 0});
  host->MouseDown({100, 100});
  Frames(3);
  EXPECT_FALSE(digging->IsDigging());
  host->MouseUp({100, 100});
  // Unlike a finger, a released mouse button no longer counts in the next frame run, so one frame
  // is enough.
  Frames(1);
  EXPECT_TRUE(digging->IsDigging());
}

TEST_F(DetectorTest, NormalisedDistanceRunsFromTheReachToTheRange) {
  struct Case {
    float distance;
    float triggerDistance;
    float expected;
  };
  const Case cases[] = {
      {2.2f, 2.2f, 0},  {1, 2.2f, 0},     {3.6f, 2.2f, 0.5f}, {5, 2.2f, 1},
      {7, 2.2f, 1},     // out of range
      {3, 6, 0},        {5, 5, 1},        // a reach at or beyond the range
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Engine::Format("{0} {1}", c.distance, c.triggerDistance));
    StartLevel({});
    DiggingSpotDetector::customTriggerDistance = c.triggerDistance;
    MoveSpot(0, {0, 0, c.distance});
    // No frame is run first: the call measures the distance itself. The tolerance is there because
    // 2.2 and 3.6 are not exact as floats.
    EXPECT_NEAR(detector->GetNormalizedDistanceToClosestTreasure(), c.expected, 1e-6f);
  }
  // With no spot left the result is 0, the same as for a spot within reach, so 0 alone does not
  // prove that a spot exists.
  spots->RemovePosition(Spot(0));
  EXPECT_EQ(detector->GetNormalizedDistanceToClosestTreasure(), 0.0f);
}

// The flag is rewritten while there are spots to search for. Once the list is empty it keeps its
// last value, which the hand-set true brings out.
TEST_F(DetectorTest, ProximityFlagFollowsTheSpotsUntilNoneIsLeft) {
  StartLevel({});
  MoveSpot(0, {0, 0, 4});
  Frames(1);
  EXPECT_TRUE(PlayerMovement::IsCloseToTreasure);
  MoveSpot(0, {0, 0, 6});
  Frames(1);
  EXPECT_FALSE(PlayerMovement::IsCloseToTreasure);

  MoveSpot(0, {0, 0, 4});
  spots->RemovePosition(Spot(0));
  PlayerMovement::IsCloseToTreasure = true;  // a searching detector would clear it
  Frames(3);
  EXPECT_TRUE(PlayerMovement::IsCloseToTreasure);
}

TEST_F(DetectorTest, AfterLevelEndedNothingIsDetected) {
  StartLevel({});
  MoveSpot(0, {0, 0, 0.5f});
  detector->LevelEnded();
  // Starts from false because a searching detector would set it to true for a spot at 0.5; the
  // previous test needs the opposite start value.
  PlayerMovement::IsCloseToTreasure = false;
  Frames(3);
  EXPECT_FALSE(digging->IsDigging());
  EXPECT_FALSE(PlayerMovement::IsCloseToTreasure);
}

// OnEdited copies the component's three fields into the static values. The finger-lift mode then
// selects which of the two reaches counts, here 0.5 instead of 1.25.
TEST_F(DetectorTest, EditedDistancesBecomeTheSharedOnesUntilTheNextAppStart) {
  StartLevel({});
  detector->triggerDistance = 1.25f;
  detector->manualDigDistance = 0.5f;
  detector->maxDistance = 8;
  detector->OnEdited();
  EXPECT_EQ(DiggingSpotDetector::customTriggerDistance, 1.25f);
  EXPECT_EQ(DiggingSpotDetector::customManualDigDistance, 0.5f);
  EXPECT_EQ(DiggingSpotDetector::GetMaxDistance(), 8.0f);
  DiggingSpotDetector::FingerLiftTrigger = true;
  EXPECT_EQ(DiggingSpotDetector::GetDiggingTriggerDistance(), 0.5f);

  // A second start in the same process must bring back the defaults, or one test's edits would
  // leak into the next.
  StartLevel({});
  EXPECT_FALSE(DiggingSpotDetector::FingerLiftTrigger);
  EXPECT_EQ(DiggingSpotDetector::GetDiggingTriggerDistance(), 2.2f);
  EXPECT_EQ(DiggingSpotDetector::customManualDigDistance, 2.2f);
  EXPECT_EQ(DiggingSpotDetector::GetMaxDistance(), 5.0f);
}

}  // namespace
