/*
 * Compares the point sampler with a simple reference that makes the same random draws in the same
 * order, then checks its properties directly. Both grow from a start that isn't itself a point: a
 * random active point gets a number of attempts to place a neighbour, and leaves the active list
 * when they all fail. A grid limits the distance checks to nearby cells. Matching the final random
 * state matters as much as matching the points, since callers continue the stream afterwards.
 * Further tests cover regions that miss the start, unusable input, points already in the list and
 * the grid's bookkeeping.
 */
#include "generation/PoissonDiscSampler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

using Corvane::Distributions::PoissonDiscSampler;
using Delvon::XorShift32;
using Engine::Vector2;

// The sampler written the plain way: a list with erase, an int grid of 1-based positions, the
// clipped 5 x 5 scan, and the library cosine and sine in double precision. The optimised
// sampler must give exactly its points and leave the random state where it leaves it.
void ReferenceGeneratePoints(float r, Vector2 region, std::vector<Vector2>& points,
                             XorShift32& prng, int attempts) {
  // The diagonal of such a cell is r, so two points at least r apart can't share one and a single
  // entry per cell is enough.
  const float cellSize = r / 1.4142135f;
  const int columns = static_cast<int>(std::ceil(region.x / cellSize));
  const int rows = static_cast<int>(std::ceil(region.y / cellSize));
  std::vector<int> grid(static_cast<size_t>(columns) * rows, 0);
  // The clamp keeps a coordinate just below the region's edge in the last cell, even if the float
  // division rounds up to the cell count.
  const auto cellOf = [&](Vector2 p, int& cx, int& cy) {
    cx = std::min(static_cast<int>(p.x / cellSize), columns - 1);
    cy = std::min(static_cast<int>(p.y / cellSize), rows - 1);
  };
  // The start only seeds the growth: it enters neither points nor the grid, so it's never returned
  // and blocks no candidate. Its y is 3 whatever the region's height, which puts it outside low
  // regions.
  std::vector<Vector2> spawn{{region.x * 0.5f, 3.0f}};
  while (!spawn.empty()) {
    // One draw per round picks the active point, then each attempt draws an angle and a distance.
    // This order is part of the expected result, since any other order gives different points from
    // the same state.
    const uint32_t index = prng.NextIndex(static_cast<uint32_t>(spawn.size()));
    const Vector2 centre = spawn[index];
    bool found = false;
    Vector2 candidate;
    for (int a = 0; a < attempts && !found; ++a) {
      const float angle = prng.NextFloat() * 3.14159265358979f * 2.0f;
      // Computed in double and then narrowed; a float cosine could differ in the last bit and send
      // the whole sequence another way.
      const Vector2 direction(static_cast<float>(std::cos(static_cast<double>(angle))),
                              static_cast<float>(std::sin(static_cast<double>(angle))));
      // A draw of 0 gives exactly r and a draw of 0.5 gives 1.5 r.
      const float distance = r + (2 * r - r) * prng.NextFloat();
      candidate = centre + direction * distance;
      // Both draws are already spent here, so a candidate outside the region still costs an
      // attempt and two steps of the random state.
      if (!(candidate.x >= 0 && candidate.x < region.x && candidate.y >= 0 &&
            candidate.y < region.y)) {
        continue;
      }
      int cx, cy;
      cellOf(candidate, cx, cy);
      bool clear = true;
      // Two cells each way are enough: a point three columns away is at least two full cells off,
      // about 1.41 r.
      for (int x = std::max(cx - 2, 0); x <= std::min(cx + 2, columns - 1); ++x) {
        for (int y = std::max(cy - 2, 0); y <= std::min(cy + 2, rows - 1); ++y) {
          const int value = grid[static_cast<size_t>(x) * rows + y];
          // The stored position is 1-based so that 0 can mean an empty cell. The comparison is
          // strict, so a point at exactly r is accepted.
          if (value != 0 && (points[value - 1] - candidate).SqrMagnitude() < r * r) clear = false;
        }
      }
      found = clear;
    }
    if (found) {
      // The new point becomes active too, while the point it grew from stays in the list and can
      // be picked again.
      points.push_back(candidate);
      spawn.push_back(candidate);
      int cx, cy;
      cellOf(candidate, cx, cy);
      // Read after the push, so the size is the new point's 1-based position.
      grid[static_cast<size_t>(cx) * rows + cy] = static_cast<int>(points.size());
    } else {
      // Erasing keeps the order of the rest. Filling the gap with the last entry would make later
      // indices pick other points and change the sequence.
      spawn.erase(spawn.begin() + index);
    }
  }
}

// Takes a raw generator state, not a seed passed through FromSeed, and starts from an empty list,
// so equal arguments must give equal points.
std::vector<Vector2> Generate(float r, Vector2 region, uint32_t state, int attempts = 8) {
  std::vector<Vector2> points;
  XorShift32 prng{state};
  PoissonDiscSampler::GeneratePoints(r, region, points, prng, attempts);
  return points;
}

// Brute force over all pairs: the float squared distance never below r * r.
float SmallestSquaredDistance(const std::vector<Vector2>& points) {
  // Remains infinite for fewer than two points, so a spacing check would pass on them; the caller
  // first requires more than 50.
  float smallest = INFINITY;
  for (size_t i = 0; i < points.size(); ++i) {
    for (size_t j = i + 1; j < points.size(); ++j) {
      smallest = std::min(smallest, (points[i] - points[j]).SqrMagnitude());
    }
  }
  return smallest;
}

TEST(PoissonDiscSampler, GivesTheSamePointsAndStateAsThePlainAlgorithm) {
  struct Case {
    float radius;
    Vector2 region;
    uint32_t state;
    int attempts;
  };
  const Case cases[] = {
      {1.0f, {40.0f, 30.0f}, 1u, 8},          {1.0f, {200.0f, 200.0f}, 0xC0FFEEu, 8},
      {0.5f, {20.0f, 20.0f}, 424242u, 8},     {2.5f, {100.0f, 17.0f}, 7u, 30},
      {1.0f, {60.0f, 2.5f}, 99u, 8},          {3.0f, {9.0f, 9.0f}, 0xDEADBEEFu, 1},
      {0.7f, {33.3f, 41.9f}, 2024u, 5},       {1.0f, {141.42136f, 70.71068f}, 5u, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "r " << c.radius << " region " << c.region.x << " x "
                                    << c.region.y << " state " << c.state);
    std::vector<Vector2> expected;
    // Each side gets its own generator with the same state, so neither run moves the other's
    // stream.
    XorShift32 referenceState{c.state};
    ReferenceGeneratePoints(c.radius, c.region, expected, referenceState, c.attempts);

    std::vector<Vector2> points;
    XorShift32 prng{c.state};
    PoissonDiscSampler::GeneratePoints(c.radius, c.region, points, prng, c.attempts);
    ASSERT_GT(expected.size(), 0u);
    ASSERT_EQ(points.size(), expected.size());
    // Comparing one by one names the first point that differs; later ones grow from it and tell
    // nothing more.
    for (size_t i = 0; i < points.size(); ++i) {
      ASSERT_EQ(points[i], expected[i]) << "point " << i;
    }
    // Equal points alone could hide extra or missing draws, for instance in the failed attempts
    // after the last accepted point.
    EXPECT_EQ(prng.state, referenceState.state);
  }
}

// Many seeds on a region small enough for the plain algorithm, with 8 and 30 attempts: points
// right beside the region's edges and corners, and accepted candidates whose nearest points sit
// in every ring of the block around them.
TEST(PoissonDiscSampler, GivesThePlainAlgorithmsPointsForManySeeds) {
  for (const int attempts : {8, 30}) {
    for (uint32_t seed = 1; seed <= 24; ++seed) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << " attempts " << attempts);
      // Widths run from 37 to 41 with the seed, so the right edge cuts the last column of cells at
      // different places.
      const Vector2 region{37.0f + static_cast<float>(seed % 5), 29.5f};
      std::vector<Vector2> expected;
      XorShift32 referenceState = XorShift32::FromSeed(seed);
      ReferenceGeneratePoints(1.0f, region, expected, referenceState, attempts);
      std::vector<Vector2> points;
      XorShift32 prng = XorShift32::FromSeed(seed);
      PoissonDiscSampler::GeneratePoints(1.0f, region, points, prng, attempts);
      ASSERT_EQ(points, expected);
      ASSERT_EQ(prng.state, referenceState.state);
    }
  }
}

TEST(PoissonDiscSampler, RegionSmallerThanTheRadiusStillReceivesPoints) {
  // The start (0.75, 3) lies outside; candidates reach down to y = 3 - 2r < 0.
  const std::vector<Vector2> points = Generate(2.0f, {1.5f, 1.5f}, 12345u);
  ASSERT_FALSE(points.empty());
  for (const Vector2& p : points) {
    EXPECT_TRUE(p.x >= 0.0f && p.x < 1.5f && p.y >= 0.0f && p.y < 1.5f);
  }
}

TEST(PoissonDiscSampler, LowRegionPutsTheStartOutsideAndKeepsOnlyInsidePoints) {
  const std::vector<Vector2> points = Generate(1.0f, {30.0f, 2.0f}, 777u);
  ASSERT_GT(points.size(), 10u);
  for (const Vector2& p : points) {
    EXPECT_TRUE(p.x >= 0.0f && p.x < 30.0f && p.y >= 0.0f && p.y < 2.0f);
  }
  EXPECT_EQ(std::count(points.begin(), points.end(), Vector2(15.0f, 3.0f)), 0);
}

TEST(PoissonDiscSampler, ZeroStateWalksOneRowAtExactlyTheRadius) {
  // Every draw is 0: index 0, direction (1, 0), distance r. Each new point lies exactly r to
  // the right of the previous one, which must be accepted, until the region's edge.
  std::vector<Vector2> points;
  XorShift32 prng{0};
  PoissonDiscSampler::GeneratePoints(1.0f, {20.0f, 10.0f}, points, prng, 8);
  std::vector<Vector2> expected;
  // The start is (10, 3), so the first point is (11, 3). Index 0 then picks the start again, whose
  // 8 attempts all hit that point, so it's erased and (11, 3) leads on to (12, 3). The row ends at
  // 19 because x = 20 isn't inside.
  for (float x = 11.0f; x < 20.0f; x += 1.0f) expected.push_back({x, 3.0f});
  EXPECT_EQ(points, expected);
  EXPECT_EQ(prng.state, 0u);
}

TEST(PoissonDiscSampler, PointsAreNeverCloserThanTheRadius) {
  struct Case {
    float radius;
    Vector2 region;
    uint32_t state;
  };
  const Case cases[] = {{1.0f, {30.0f, 30.0f}, 3u}, {0.37f, {9.0f, 13.0f}, 31337u},
                        {5.0f, {120.0f, 80.0f}, 8u}};
  for (const Case& c : cases) {
    const std::vector<Vector2> points = Generate(c.radius, c.region, c.state);
    ASSERT_GT(points.size(), 50u);
    // No tolerance is needed: the reference's acceptance test compares the same float squares with
    // r * r.
    EXPECT_GE(SmallestSquaredDistance(points), c.radius * c.radius);
    for (const Vector2& p : points) {
      EXPECT_TRUE(p.x >= 0.0f && p.x < c.region.x && p.y >= 0.0f && p.y < c.region.y);
    }
  }
}

TEST(PoissonDiscSampler, SameStateSameSequenceAndTheCallersStateAdvances) {
  const std::vector<Vector2> first = Generate(1.0f, {50.0f, 40.0f}, 2468u);
  EXPECT_EQ(Generate(1.0f, {50.0f, 40.0f}, 2468u), first);
  EXPECT_NE(Generate(1.0f, {50.0f, 40.0f}, 2469u), first);

  // A second run from the advanced state continues the stream instead of repeating it.
  std::vector<Vector2> points;
  XorShift32 prng{2468u};
  PoissonDiscSampler::GeneratePoints(1.0f, {50.0f, 40.0f}, points, prng, 8);
  EXPECT_NE(prng.state, 2468u);
  std::vector<Vector2> again;
  PoissonDiscSampler::GeneratePoints(1.0f, {50.0f, 40.0f}, again, prng, 8);
  EXPECT_NE(again, first);
}

TEST(PoissonDiscSampler, CallersEarlierPointsAreKeptAndIgnored) {
  // Earlier points sit right where the run grows; they change nothing.
  const std::vector<Vector2> earlier = {{25.0f, 3.0f}, {26.0f, 4.0f}, {-7.0f, 99.0f}};
  // The first of these is the very start for a width of 50, and the second lies about 1.41 from
  // it. New points may land closer than r to them, because spacing counts only within a run.
  std::vector<Vector2> points = earlier;
  XorShift32 prng{55u};
  PoissonDiscSampler::GeneratePoints(1.0f, {50.0f, 20.0f}, points, prng, 8);

  const std::vector<Vector2> fresh = Generate(1.0f, {50.0f, 20.0f}, 55u);
  ASSERT_EQ(points.size(), earlier.size() + fresh.size());
  EXPECT_TRUE(std::equal(earlier.begin(), earlier.end(), points.begin()));
  // The new points follow the three old ones, in the order a run on an empty list gives.
  EXPECT_TRUE(std::equal(fresh.begin(), fresh.end(), points.begin() + earlier.size()));
}

TEST(PoissonDiscSampler, UnusableRadiusOrRegionAddsNothingAndDrawsNothing) {
  struct Case {
    float radius;
    Vector2 region;
  };
  // A NaN in the radius or the region counts as unusable as well. At radius 0.01 the cell size is
  // about 0.00707, and 16384 divided by that rounds up to 2317048 cells per side. At 1.0e-6 a side
  // would need about 23 billion cells, more than a 32-bit int holds, and no line is logged.
  const Case cases[] = {{0.0f, {10.0f, 10.0f}},      {-1.0f, {10.0f, 10.0f}},
                        {NAN, {10.0f, 10.0f}},       {INFINITY, {10.0f, 10.0f}},
                        {1.0f, {NAN, 10.0f}},        {1.0e-6f, {16384.0f, 16384.0f}},
                        {0.01f, {16384.0f, 16384.0f}}};
  Engine::LogCapture capture;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radius);
    std::vector<Vector2> points{{1.0f, 2.0f}};
    XorShift32 prng{9u};
    PoissonDiscSampler::GeneratePoints(c.radius, c.region, points, prng, 8);
    EXPECT_EQ(points, (std::vector<Vector2>{{1.0f, 2.0f}}));
    // An untouched state shows that the input is rejected before the first draw.
    EXPECT_EQ(prng.state, 9u);
  }
  // Only the grid that is finite but too large is worth a line.
  EXPECT_EQ(capture.Texts(Engine::LogLevel::Error),
            std::vector<std::string>{
                "PoissonDiscSampler: a 2317048 x 2317048 cell grid is too large"});
}

TEST(PoissonDiscSampler, EmptyRegionDiscardsTheStartAfterItsAttempts) {
  std::vector<Vector2> points;
  XorShift32 prng{77u};
  PoissonDiscSampler::GeneratePoints(1.0f, {0.0f, 0.0f}, points, prng, 8);
  EXPECT_TRUE(points.empty());
  XorShift32 expected{77u};
  // No x is both at least 0 and below 0, so all 8 attempts fail and the start is dropped: 1 + 16 =
  // 17 steps. The index draw takes a step even though the list holds a single entry.
  for (int i = 0; i < 1 + 2 * 8; ++i) expected.Step();  // one index, then 8 x (angle, distance)
  EXPECT_EQ(prng.state, expected.state);
}

TEST(PoissonDiscSamplerParameters, BuildsTheGridAndRecordsPointsInTheirCells) {
  std::vector<Vector2> points{{100.0f, 100.0f}};
  PoissonDiscSampler::Parameters parameters(1.0f, 8, points, {10.0f, 5.0f});
  EXPECT_EQ(parameters.CellSize, 1.0f / 1.4142135f);
  EXPECT_EQ(parameters.GridColumns, 15);  // ceil(10 / 0.7071068)
  EXPECT_EQ(parameters.GridRows, 8);      // ceil(5 / 0.7071068)
  // Counts cells that hold a point, to show that an addition fills one cell and disturbs no other.
  const auto filledCells = [&] {
    int filled = 0;
    for (int c = 0; c < parameters.GridColumns; ++c) {
      for (int r = 0; r < parameters.GridRows; ++r) filled += parameters.GridCell(c, r) ? 1 : 0;
    }
    return filled;
  };

  // The start becomes active but is written neither to the caller's list nor to the grid, while
  // AddPoint updates all three.
  parameters.SetStartingPoint({5.0f, 3.0f});
  EXPECT_EQ(parameters.SpawnPointCount(), 1);
  EXPECT_EQ(points.size(), 1u);
  EXPECT_EQ(filledCells(), 0);

  parameters.AddPoint({2.0f, 4.9f});
  EXPECT_EQ(parameters.SpawnPointCount(), 2);
  EXPECT_EQ(points, (std::vector<Vector2>{{100.0f, 100.0f}, {2.0f, 4.9f}}));
  // 2.0 / 0.7071 is about 2.83, so column 2; 4.9 / 0.7071 is about 6.93, so row 6.
  EXPECT_EQ(parameters.GridCell(2, 6), Vector2(2.0f, 4.9f));
  EXPECT_EQ(filledCells(), 1);
  // Outside the region, a point lands in the nearest edge cell.
  parameters.AddPoint({-3.0f, 40.0f});
  EXPECT_EQ(parameters.GridCell(0, 7), Vector2(-3.0f, 40.0f));
  // Column 15 is one past the last, and asking for it gives an empty result.
  EXPECT_FALSE(parameters.GridCell(15, 0).has_value());
}

}  // namespace
