// Leaving out the sea the island hides changes nothing on the screen: the level pictured with
// and without it is the same to the bit, and most of the sea's cells are left out.
#include <gtest/gtest.h>

#include <algorithm>

#include "LevelRun.h"
#include "WindowTesting.h"

namespace {

TEST(WaterOcclusionWindow, TheLevelLooksTheSameWithTheHiddenSeaLeftOut) {
  DELVON_REQUIRE_DISPLAY();
  constexpr int Frames = 30;
  const auto with = WindowTesting::TempFolder("occlusion-on"), without = WindowTesting::TempFolder("occlusion-off");
  int fewestHidden = 1 << 30, mostHiddenWithout = 0;
  Engine::Frontend::WindowHostOptions options;
  options.window.width = 640;  // a quarter of the usual window's fill: the same picture either way
  options.window.height = 360;
  ASSERT_EQ(LevelRun::Play(with, Frames, options,
                           [&](const Engine::Frontend::WindowHost& host, int frame) {
                             if (frame > 1) fewestHidden = std::min(fewestHidden, host.LastSceneStats().waterCellsHidden);
                           }),
            0);
  options.drawing.waterOcclusion = false;
  ASSERT_EQ(LevelRun::Play(without, Frames, options,
                           [&](const Engine::Frontend::WindowHost& host, int) {
                             mostHiddenWithout = std::max(mostHiddenWithout, host.LastSceneStats().waterCellsHidden);
                           }),
            0);
  // The island fills the middle of the view: over a third of the sea's 400 cells go each frame.
  EXPECT_GT(fewestHidden, 140);
  EXPECT_EQ(mostHiddenWithout, 0);

  EXPECT_EQ(LevelRun::DifferingPixels(with / "shot.png", without / "shot.png"), 0);
}

}  // namespace
