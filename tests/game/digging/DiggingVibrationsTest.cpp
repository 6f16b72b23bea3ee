// The vibrations: closer, farther and finished chosen from the visuals' changes and the dig's
// end, the shared switch read at every event, and silence once the level has ended.
#include <vector>

#include "game/digging/DetectorVisualsFixture.h"

namespace {

using Delvon::Digging::DiggingVibrations;
using Delvon::Testing::Closer;
using Delvon::Testing::Farther;
using Delvon::Testing::Finished;
using Engine::HapticPreset;
using Engine::Haptics;
using Presets = std::vector<HapticPreset>;

class VibrationsTest : public Delvon::Testing::DetectorVisualsTest {};

TEST_F(VibrationsTest, MoreRingsOrTheFoundStateFeelCloserFewerFarther) {
  StartVisualLevel();
  struct Case {
    int change;
    bool green;
    Presets played;
  };
  const Case cases[] = {
      {1, false, {Closer}},  {2, false, {Closer}},   {1, true, {Closer}},
      {0, true, {Closer}},   {-1, true, {Closer}},  // the found state wins over fewer rings
      {-1, false, {Farther}}, {-3, false, {Farther}},
      {0, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Engine::Format("{0} {1}", c.change, c.green));
    Haptics::ClearPlayed();
    visuals->TierChanged.Invoke(c.change, c.green);
    EXPECT_EQ(Haptics::Played(), c.played);
  }
  // Only the end of a dig plays from the controller's changes.
  Haptics::ClearPlayed();
  digging->DiggingStateChanged.Invoke(true, {});
  EXPECT_TRUE(Haptics::Played().empty());
  digging->DiggingStateChanged.Invoke(false, {});
  EXPECT_EQ(Haptics::Played(), (Presets{Finished}));
}

TEST_F(VibrationsTest, ADugSpotFeelsEveryRingTheReachTheStartAndTheEnd) {
  Delvon::Testing::LevelSetup s;
  s.depth = 1;
  StartVisualLevel(s);
  Haptics::ClearPlayed();
  for (float distance : {4.5f, 3.0f, 2.0f}) {
    MoveSpot(0, {distance, 0, 0});
    Frames(1);
  }
  ASSERT_TRUE(host->RunUntil([&] { return SpotCount() == 0; }, 20));
  Frames(2);
  // A ring, a ring, found, every ring gone as the dig starts, the dig done.
  EXPECT_EQ(Haptics::Played(), (Presets{Closer, Closer, Closer, Farther, Finished}));
}

TEST_F(VibrationsTest, TheSharedSwitchSilencesEveryInstanceUntilItIsOnAgain) {
  StartVisualLevel();
  Haptics::ClearPlayed();
  DiggingVibrations::hapticsEnabled = false;
  visuals->TierChanged.Invoke(1, false);
  visuals->TierChanged.Invoke(-1, false);
  digging->DiggingStateChanged.Invoke(false, {});
  EXPECT_TRUE(Haptics::Played().empty());
  DiggingVibrations::hapticsEnabled = true;  // takes effect at the next event
  visuals->TierChanged.Invoke(1, false);
  EXPECT_EQ(Haptics::Played(), (Presets{Closer}));

  DiggingVibrations::hapticsEnabled = false;
  StartVisualLevel();
  EXPECT_TRUE(DiggingVibrations::hapticsEnabled);  // back on at app start
}

TEST_F(VibrationsTest, NothingPlaysOnceTheLevelHasEnded) {
  StartVisualLevel();
  vibrations->LevelEnd();
  Haptics::ClearPlayed();
  visuals->TierChanged.Invoke(2, true);
  visuals->TierChanged.Invoke(-3, false);
  digging->DiggingStateChanged.Invoke(false, {});
  EXPECT_TRUE(Haptics::Played().empty());
}

TEST_F(VibrationsTest, ADigCutShortByTheTimeOutPlaysNoFinish) {
  Delvon::Testing::LevelSetup s;
  s.timer = true;
  s.duration = 2;
  s.depth = 100;  // far more than the time allows
  StartVisualLevel(s);
  MoveSpot(0, {1, 0, 0});
  Frames(2);
  ASSERT_TRUE(digging->IsDigging());
  Haptics::ClearPlayed();
  ASSERT_TRUE(host->RunUntil([&] { return !digging->IsDigging(); }, 40));
  EXPECT_TRUE(vibrations->IsLevelEnded());
  Frames(4);
  EXPECT_TRUE(Haptics::Played().empty());
}

}  // namespace
