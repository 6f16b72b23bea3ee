// Leaving out the sea the island hides changes nothing on the screen: the level pictured with
// and without it is the same to the bit, and most of the sea's cells are left out.
#include <gtest/gtest.h>

#include <algorithm>

#include "LevelRun.h"
#include "WindowTesting.h"

namespace {

using WindowTesting::Png;

TEST(WaterOcclusionWindow, TheLevelLooksTheSameWithTheHiddenSeaLeftOut) {
  DELVON_REQUIRE_DISPLAY();
  constexpr int Frames = 90;
  const auto with = WindowTesting::TempFolder("occlusion-on"), without = WindowTesting::TempFolder("occlusion-off");
  int fewestHidden = 1 << 30, mostHiddenWithout = 0;
  Engine::Frontend::WindowHostOptions options;
  ASSERT_EQ(LevelRun::Play(with, Frames, options,
                           [&](const Engine::Frontend::WindowHost& host, int frame) {
                             if (frame > 1) fewestHidden = std::min(fewestHidden, host.LastSceneStats().waterCellsHidden);
                           }),
            0);
  options.waterOcclusion = false;
  ASSERT_EQ(LevelRun::Play(without, Frames, options,
                           [&](const Engine::Frontend::WindowHost& host, int) {
                             mostHiddenWithout = std::max(mostHiddenWithout, host.LastSceneStats().waterCellsHidden);
                           }),
            0);
  // The island fills the middle of the view: over a third of the sea's 400 cells go each frame.
  EXPECT_GT(fewestHidden, 140);
  EXPECT_EQ(mostHiddenWithout, 0);

  Png a(with / "shot.png"), b(without / "shot.png");
  ASSERT_TRUE(a.Loaded() && b.Loaded());
  ASSERT_EQ(a.Width(), b.Width());
  ASSERT_EQ(a.Height(), b.Height());
  int differing = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      const WindowTesting::Rgb p = a.At(x, y), q = b.At(x, y);
      differing += (p.r != q.r || p.g != q.g || p.b != q.b) ? 1 : 0;
    }
  EXPECT_EQ(differing, 0);
}

}  // namespace
