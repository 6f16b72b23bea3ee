// `delvon play --screenshot --autopilot` pictures the level: the test runs the real program,
// replays the same autopiloted frames headless to learn where the scene puts the island, the
// character and the joystick, and samples the picture there (colours, not exact images).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <future>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "WindowTesting.h"
#include "engine/core/Random.h"
#include "engine/host/HeadlessHost.h"
#include "engine/io/WallClock.h"
#include "game/lighting/DayTimeLighting.h"
#include "scenes/AutoplaySession.h"
#include "scenes/GameRegistration.h"
#include "scenes/LevelAssets.h"
#include "scenes/ScreenLandmarks.h"

namespace {

using Engine::Color;
using Engine::Vector2;
using WindowTesting::Png;
using WindowTesting::Rgb;

constexpr int Frames = 90;  // the gate accepted and a second and a half of play
constexpr const char* Clock = "2026-06-01T10:00:00";
constexpr int Seed = 3;  // its first level is played by day, so the island shows its own colours

// What the first scene shows after the frames, learnt from a headless replay.
using Expected = Delvon::Scenes::ScreenLandmarks;

Expected Replay(const std::filesystem::path& dataFolder) {
  // The app's start-up.
  std::string error;
  EXPECT_TRUE(Delvon::Scenes::LevelAssets::Load(&error)) << error;
  Delvon::RegisterGame();
  Engine::Random::InitState(Seed);
  Engine::WallClock::StartAt(*Engine::WallClock::ParseIso(Clock));
  Engine::HeadlessHost host({.screenWidth = 1280, .screenHeight = 720, .dataFolder = dataFolder});
  Expected expected;
  if (!host.Start(0)) return expected;
  Delvon::Scenes::AutoplaySession pilot;
  pilot.Attach();
  for (int frame = 0; frame < Frames; ++frame) {
    pilot.BeforeFrame();
    host.Frame();
    pilot.AfterFrame();
  }
  EXPECT_FALSE(DayTimeLighting::IsNight) << "seed " << Seed << " no longer gives a day level";
  return Delvon::Scenes::FindScreenLandmarks();
}

// The same hue as one of the colours, whatever the light made of its brightness.
bool LooksLikeOneOf(Rgb pixel, const std::vector<Color>& colors) {
  const float sum = static_cast<float>(pixel.Brightness());
  if (sum <= 0) return false;
  for (const Color& c : colors) {
    const float s = c.r + c.g + c.b;
    if (s <= 0) continue;
    if (std::fabs(pixel.r / sum - c.r / s) < 0.06f && std::fabs(pixel.g / sum - c.g / s) < 0.06f &&
        std::fabs(pixel.b / sum - c.b / s) < 0.06f)
      return true;
  }
  return false;
}

class PlaySmokeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DELVON_REQUIRE_DISPLAY();
    folder = WindowTesting::TempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    const std::string command = std::string("'") + DELVON_EXECUTABLE + "' --data-dir '" +
                                (folder / "data").string() + "' play --screenshot '" +
                                (folder / "shot.png").string() + "' --frames " + std::to_string(Frames) +
                                " --autopilot --seed " + std::to_string(Seed) + " --clock " + Clock;
    // The replay runs here while the program renders: they share nothing but the seed and clock.
    std::future<int> status = std::async(std::launch::async, [command] { return std::system(command.c_str()); });
    expected = Replay(folder / "replay");
    ASSERT_EQ(status.get(), 0) << command;
    png.emplace(folder / "shot.png");
    ASSERT_TRUE(png->Loaded());
  }

  std::filesystem::path folder;
  std::optional<Png> png;
  Expected expected;
};

// One run of the program for all three checks: each run renders every frame in software, so a
// run per check would triple the test's cost for the same picture.
TEST_F(PlaySmokeTest, ThePictureShowsTheJoystickTheCharacterAndTheIsland) {
  ASSERT_EQ(png->Width(), 1280);
  ASSERT_EQ(png->Height(), 720);
  {
    SCOPED_TRACE("the picture is not blank and shows the joystick");
    std::set<int> colours;
    for (int y = 0; y < 720; y += 8)
      for (int x = 0; x < 1280; x += 8) {
        const Rgb c = png->At(x, y);
        colours.insert((c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3));
      }
    EXPECT_GT(colours.size(), 8u);
    EXPECT_TRUE(expected.knob.has_value()) << "the first scene has no joystick knob";
    if (expected.knob) {
      // The knob is drawn brighter than anything around it on the screen's edge.
      EXPECT_GT(png->AtScreen(*expected.knob).Brightness(), 3 * 200);
      EXPECT_GT(png->AtScreen(*expected.knob).Brightness(), png->AtScreen({5, 5}).Brightness() + 60);
    }
  }
  {
    SCOPED_TRACE("the character is where the scene stands it");
    EXPECT_FALSE(expected.characterColors.empty()) << "the first scene gives the character no model";
    EXPECT_TRUE(expected.character.has_value()) << "the character is off screen";
    if (!expected.characterColors.empty() && expected.character) {
      const Rgb pixel = png->AtScreen(*expected.character);
      EXPECT_TRUE(LooksLikeOneOf(pixel, expected.characterColors))
          << "at " << expected.character->x << ", " << expected.character->y << ": " << pixel.r << " "
          << pixel.g << " " << pixel.b;
    }
  }
  {
    SCOPED_TRACE("the island is where the scene lays it out");
    EXPECT_FALSE(expected.landColors.empty()) << "the first scene gives the island no model";
    EXPECT_TRUE(expected.land.has_value()) << "no island part on screen";
    if (!expected.landColors.empty() && expected.land) {
      const Rgb pixel = png->AtScreen(*expected.land);
      EXPECT_TRUE(LooksLikeOneOf(pixel, expected.landColors))
          << "at " << expected.land->x << ", " << expected.land->y << ": " << pixel.r << " " << pixel.g
          << " " << pixel.b;
    }
  }
}

}  // namespace
