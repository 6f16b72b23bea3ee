// The spot list: placement from the clock-seeded sampler, the maximum, the exclusion radius,
// removal and its events, the dig clamp, and the spawn announcement.
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/math/Format.h"
#include "game/digging/DiggingLevelFixture.h"
#include "generation/PoissonDiscSampler.h"
#include "generation/XorShift32.h"

namespace {

using Delvon::Digging::DiggingSpot;
using Engine::Vector2;
using Engine::Vector3;

// Rebuilds the expected spot layout independently and compares the running level with it. A test
// calls SampledPoints with its setup, maps the points through World, then starts the level with
// the same setup. The two agree only while the fixture's clock stays the same between those calls,
// because the clock is the seed. Tests that look at events or call RemovePosition and Dig directly
// need no sampled points and start from whatever the level has placed.
class DiggingSpotsTest : public Delvon::Testing::DiggingLevelTest {
 protected:
  // What the sampler gives for the fixture's clock and this setup.
  std::vector<Vector2> SampledPoints(const Delvon::Testing::LevelSetup& s) const {
    std::vector<Vector2> points;
    // A fresh generator on every call, so sampling here neither advances nor depends on any state
    // the level uses.
    Delvon::XorShift32 state = Delvon::XorShift32::FromSeed(static_cast<uint32_t>(clock));
    Corvane::Distributions::PoissonDiscSampler::GeneratePoints(s.objectRadius, s.area, points, state, 8);
    return points;
  }
  // The sampler works in a plane: its y becomes the world's z, and the height is fixed before the
  // offset is added.
  static Vector3 World(Vector2 point, Vector3 offset) { return Vector3(point.x, -0.37f, point.y) + offset; }
};

TEST_F(DiggingSpotsTest, PlacesTheSampledPointsInOrderAndStopsAtTheMaximum) {
  Delvon::Testing::LevelSetup s;
  s.maxSpots = 5;
  s.depth = 4.5f;
  const std::vector<Vector2> expected = SampledPoints(s);
  // Without a surplus of points the maximum would cut nothing off and the test would prove
  // nothing.
  ASSERT_GT(expected.size(), 5u);
  StartLevel(s);
  // The full sample is kept, including the points beyond the maximum that get no spot.
  EXPECT_EQ(spots->Points(), expected);
  ASSERT_EQ(SpotCount(), 5);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Spot(i)->Position(), World(expected[static_cast<size_t>(i)], s.centerOffset));
    EXPECT_EQ(Spot(i)->Depth, 4.5f);
    EXPECT_EQ(Spot(i)->Progress, 0.0f);
    EXPECT_NE(Spot(i)->GetNode().FindChild("Model"), nullptr);
  }
}

TEST_F(DiggingSpotsTest, WithoutAPositiveMaximumEveryPointBecomesASpot) {
  for (int maximum : {0, -1}) {
    SCOPED_TRACE(maximum);
    Delvon::Testing::LevelSetup s;
    s.maxSpots = maximum;
    s.area = {12, 12};
    const std::vector<Vector2> expected = SampledPoints(s);
    ASSERT_GT(expected.size(), 1u);
    StartLevel(s);
    EXPECT_EQ(SpotCount(), static_cast<int>(expected.size()));
  }
}

TEST_F(DiggingSpotsTest, AnExcludedObjectExactlyTheRadiusAwayLeavesThePoint) {
  Delvon::Testing::LevelSetup s;
  s.maxSpots = 0;
  s.area = {12, 12};
  const std::vector<Vector2> points = SampledPoints(s);
  ASSERT_GT(points.size(), 2u);
  // Half a unit from the first point: every other point is at least 1.5 units away.
  const Vector3 first = World(points[0], s.centerOffset);
  const Vector3 object = first + Vector3(0.5f, 0, 0);
  // Measured rather than written as 0.5, since adding the offset can round; the first case needs
  // exact equality with the radius.
  const float distance = Vector3::Distance(object, first);
  struct Case {
    float radius;
    bool firstKept;
  };
  // The comparison is strict: a radius equal to the distance keeps the point, and the next larger
  // float drops it.
  const Case cases[] = {{distance, true}, {std::nextafter(distance, 1.0f), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Engine::Format("{0}", c.radius));
    s.excludedObject = object;
    s.minDistanceToPlayer = c.radius;
    StartLevel(s);
    EXPECT_EQ(SpotCount(), static_cast<int>(points.size()) - (c.firstKept ? 0 : 1));
    // When the first point is dropped, the second moves up to index 0, so no gap is left in the
    // list.
    EXPECT_EQ(Spot(0)->Position(), World(points[c.firstKept ? 0 : 1], s.centerOffset));
  }
}

TEST_F(DiggingSpotsTest, LayoutFollowsTheClock) {
  Delvon::Testing::LevelSetup s;
  s.maxSpots = 3;
  StartLevel(s);
  const Vector3 before = Spot(0)->Position();
  StartLevel(s);
  EXPECT_EQ(Spot(0)->Position(), before);
  // One step of the clock is enough to give another seed and so another first position.
  clock += 1;
  StartLevel(s);
  EXPECT_NE(Spot(0)->Position(), before);
}

TEST_F(DiggingSpotsTest, RemovePositionFiresTheCountThenThePositionEvenForAnUnlistedSpot) {
  Delvon::Testing::LevelSetup s;
  s.maxSpots = 2;
  StartLevel(s);
  RecordEvents();
  std::vector<Vector3> removedAt;
  auto removed = spots->DiggingSpotRemoved.Subscribe([&](Vector3 p) { removedAt.push_back(p); });
  DiggingSpot* first = Spot(0);
  DiggingSpot* second = Spot(1);
  // Made straight from the prototype, so it exists in the scene but was never added to the list.
  DiggingSpot* stranger = spots->diggingSpotProto.Instantiate({1, 2, 3});
  ASSERT_NE(stranger, nullptr);

  spots->RemovePosition(stranger);
  // The count event fires although the count has not changed: it is still 2.
  EXPECT_EQ(events, (std::vector<std::string>{"count 2", "removed"}));
  EXPECT_EQ(SpotCount(), 2);

  events.clear();
  spots->RemovePosition(first);
  EXPECT_EQ(events, (std::vector<std::string>{"count 1", "removed"}));
  ASSERT_EQ(SpotCount(), 1);
  EXPECT_EQ(Spot(0), second);
  EXPECT_EQ(removedAt, (std::vector<Vector3>{{1, 2, 3}, first->Position()}));
  // The node of a dug spot stays in the scene.
  EXPECT_FALSE(first->GetNode().IsPendingRemoval());
}

TEST_F(DiggingSpotsTest, DigClampsProgressBetweenZeroAndTheDepth) {
  StartLevel({});
  DiggingSpot* spot = Spot(0);
  struct Case {
    float progress, speed;
    float expectedProgress, expectedNormalized;
  };
  // With a depth of 9, 0 + 4.5 gives 4.5 / 9 = 0.5, 8 + 5 = 13 is cut to 9, and 2 - 5 = -3 is
  // raised to 0.
  const Case cases[] = {
      {0, 4.5f, 4.5f, 0.5f}, {8, 5, 9, 1}, {9, 0, 9, 1}, {2, -5, 0, 0}, {0, -1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Engine::Format("{0} + {1}", c.progress, c.speed));
    spot->Progress = c.progress;
    EXPECT_EQ(spot->Dig(c.speed), c.expectedNormalized);
    EXPECT_EQ(spot->Progress, c.expectedProgress);
  }
}

TEST_F(DiggingSpotsTest, SpotsAnnounceThemselvesOnceAndARemovedSpotClearsTheListeners) {
  Delvon::Testing::LevelSetup s;
  s.maxSpots = 3;
  StartLevel(s);
  std::vector<DiggingSpot*> announced;
  // Subscribing after StartLevel still catches every spot, because they announce themselves in the
  // frames that follow and not on creation.
  auto spawned = DiggingSpot::DiggingSpotSpawned().Subscribe([&](DiggingSpot* spot) { announced.push_back(spot); });
  Frames(3);
  EXPECT_EQ(announced, (std::vector<DiggingSpot*>{Spot(0), Spot(1), Spot(2)}));

  // A removed node takes its spot out of the shared list, without events.
  RecordEvents();
  Spot(1)->GetNode().Remove();
  Frames(1);
  // Removing a single spot drops the listeners for all of them, so whoever still wants
  // announcements has to subscribe again.
  EXPECT_FALSE(spawned.IsActive());
  EXPECT_EQ(SpotCount(), 2);
  EXPECT_TRUE(events.empty());
}

TEST_F(DiggingSpotsTest, UnloadingTheLevelEmptiesTheListAndReloadingPlacesAFreshSet) {
  Delvon::Testing::LevelSetup s;
  s.maxSpots = 4;
  StartLevel(s);
  // Leaves three spots in the list, so the final count of 4 shows a full new placement and not
  // leftovers.
  spots->RemovePosition(Spot(0));
  Engine::SceneManager::LoadScene("MainMenu");
  Frames(1);
  EXPECT_EQ(SpotCount(), 0);
  Engine::SceneManager::LoadScene("Level");
  Frames(1);
  EXPECT_EQ(SpotCount(), 4);
}

}  // namespace
