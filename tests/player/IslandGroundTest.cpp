// A generated island's cells as the motor's ground: land exactly under the land tiles.
#include <gtest/gtest.h>

#include "generation/CellGrid.h"
#include "scenes/IslandGround.h"

namespace {

TEST(IslandGround, LandLiesUnderTheLandTiles) {
  Gridwright::CellGrid cells(3, 2, 0);
  cells(0, 0) = 1;
  cells(2, 1) = 1;
  const Engine::WalkableArea area = Delvon::Scenes::IslandWalkableArea(cells);
  ASSERT_EQ(area.Width(), 3);
  ASSERT_EQ(area.Height(), 2);
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 2; ++y) {
      const Engine::Vector3 tile(2.0f * x, 0.0f, 2.0f * y);  // where the island puts the tile
      const bool land = cells(x, y) != 0;
      EXPECT_EQ(area.IsLandAt(tile), land) << x << ", " << y;
      EXPECT_EQ(area.IsLandAt(tile + Engine::Vector3(0.99f, 0, -0.99f)), land) << x << ", " << y;
    }
  }
  EXPECT_FALSE(area.IsLandAt({-1.01f, 0, 0}));  // just west of tile (0, 0)
  EXPECT_TRUE(area.IsLandAt({-0.99f, 0, 0}));
}

}  // namespace
