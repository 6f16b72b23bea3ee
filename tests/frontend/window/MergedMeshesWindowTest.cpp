// The mesh batches drawn in one call per pass (as the browser draws them) look as they do drawn
// instanced, a call per batch (as the desktop draws them): the level at night, lit by its
// torches' point lights, is the same to the bit.
#include <gtest/gtest.h>

#include <algorithm>

#include "LevelRun.h"
#include "WindowTesting.h"
#include "game/lighting/DayTimeLighting.h"

namespace {

TEST(MergedMeshesWindow, TheLevelLooksTheSameDrawnInOneCallPerPass) {
  DELVON_REQUIRE_DISPLAY();
  constexpr int Frames = 30;
  const auto merged = WindowTesting::TempFolder("meshes-merged"), instanced = WindowTesting::TempFolder("meshes-instanced");
  struct Seen {
    int mostCalls = 0;
    int instances = 0;
  } one, each;
  const auto record = [](Seen& seen) {
    return [&seen](const Engine::Frontend::WindowHost& host, int frame) {
      if (frame == 1) DayTimeLighting::MakeItNight();
      seen.mostCalls = std::max(seen.mostCalls, host.LastSceneStats().drawCalls);
      seen.instances = host.LastSceneStats().instances;
    };
  };
  Engine::Frontend::WindowHostOptions options;
  options.window.width = 640;  // a quarter of the usual window's fill: the same picture either way
  options.window.height = 360;
  options.drawing.meshes = Engine::Frontend::MeshDrawing::Merged;
  ASSERT_EQ(LevelRun::Play(merged, Frames, options, record(one)), 0);
  options.drawing.meshes = Engine::Frontend::MeshDrawing::Instanced;
  ASSERT_EQ(LevelRun::Play(instanced, Frames, options, record(each)), 0);
  EXPECT_EQ(LevelRun::DifferingPixels(merged / "shot.png", instanced / "shot.png"), 0);
  // The same instances, in far fewer calls: a dozen batches became one opaque call.
  EXPECT_EQ(one.instances, each.instances);
  EXPECT_GT(one.instances, 100);
  EXPECT_LE(one.mostCalls + 10, each.mostCalls);
}

}  // namespace
