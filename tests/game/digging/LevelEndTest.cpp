// How a level ends for the character: what it may still do after the time-out or with its energy
// spent (mid-dig or idle), getting up again when energy comes back, no idle drain once the
// level is over, and a level with no spot at all.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/digging/DiggingLevelFixture.h"
#include "game/state/DiggingLevelProgress.h"
#include "game/state/EnergyLevel.h"
#include "game/state/PlayerTreasure.h"

namespace {

using Strings = std::vector<std::string>;

class LevelEndTest : public Delvon::Testing::DiggingLevelTest {
 protected:
  // Two spots (the second far away, so digging the first does not finish the level), drainer
  // and timer; four frames a second.
  static Delvon::Testing::LevelSetup EndLevel(float duration) {
    Delvon::Testing::LevelSetup s;
    s.maxSpots = 2;
    s.drainer = true;
    s.constantDrain = 0.01f;
    s.timer = true;
    s.duration = duration;
    return s;
  }
  void StartEndLevel(float duration) {
    StartLevel(EndLevel(duration));
    ASSERT_EQ(SpotCount(), 2);
  }
  int Count(const std::string& event) const { return static_cast<int>(std::count(events.begin(), events.end(), event)); }
};

// The ways a level ends before its spots are all dug, and what the character may do afterwards.
struct Ending {
  const char* name;
  bool midDig;         // the spot beside the character is being dug when the level ends
  float duration;      // level length in seconds
  // Ends the level (after the first frame) through the drainer or the energy, or does nothing
  // and lets the clock run out.
  std::function<void(PlayerEnergyDrainer&)> end;
  bool canMove, canTurn;
};

const Ending endings[] = {
    {"time up, idle", false, 2, [](PlayerEnergyDrainer&) {}, false, true},
    {"time up, mid-dig", true, 2, [](PlayerEnergyDrainer&) {}, false, true},
    // Two dig steps of 0.25 empty it beside the spot.
    {"energy runs dry digging", true, 90,
     [](PlayerEnergyDrainer&) { EnergyLevel::ConsumeEnergy(0.5f - EnergyLevel::CurrentEnergy()); }, false, false},
    // The next idle tick takes 2.
    {"energy drained idle", false, 90,
     [](PlayerEnergyDrainer&) { EnergyLevel::ConsumeEnergy(1.0f - EnergyLevel::CurrentEnergy()); }, false, false},
    {"all energy drained mid-dig", true, 90, [](PlayerEnergyDrainer& d) { d.DrainAllEnergy(); }, false, false},
    {"all energy drained idle", false, 90, [](PlayerEnergyDrainer& d) { d.DrainAllEnergy(); }, false, false},
};

TEST_F(LevelEndTest, AfterTheEndTheCharacterMayOnlyDoWhatTheEndingAllows) {
  for (const Ending& e : endings) {
    SCOPED_TRACE(e.name);
    StartEndLevel(e.duration);
    if (e.midDig) MoveSpot(0, {1, 0, 0});  // depth 9 at power 1: 36 steps
    RecordEvents();
    Frames(1);
    ASSERT_EQ(digging->IsDigging(), e.midDig);
    e.end(*drainer);
    Frames(40);  // past the two-second level and any dig step
    EXPECT_FALSE(digging->IsDigging());
    EXPECT_EQ(movement->CanMove, e.canMove);
    EXPECT_EQ(movement->CanTurn, e.canTurn);
    EXPECT_EQ(Count("state True"), e.midDig ? 1 : 0) << "no further dig starts";
    EXPECT_EQ(SpotCount(), 2);
  }
}

TEST_F(LevelEndTest, EnergyComingBackBeforeTheTimeIsUpStandsTheCharacterUpAndDiggingGoesOn) {
  for (const Ending& e : endings) {
    if (e.canTurn) continue;  // the energy endings only
    SCOPED_TRACE(e.name);
    StartEndLevel(e.duration);
    if (e.midDig) MoveSpot(0, {1, 0, 0});
    Frames(1);
    e.end(*drainer);
    Frames(8);
    ASSERT_TRUE(drainer->IsCollapsed());
    ASSERT_TRUE(animator->IsTriggerSet("Dead"));
    MoveSpot(0, {1, 0, 0});  // within reach, whatever the case
    Frames(4);
    ASSERT_FALSE(digging->IsDigging()) << "no dig while the energy is spent";
    RecordEvents();

    EnergyLevel::UpgradeEnergy();  // the end screen's energy upgrade refills it
    EXPECT_TRUE(movement->CanMove);
    EXPECT_TRUE(movement->CanTurn);
    EXPECT_TRUE(drainer->IsEnabled());
    EXPECT_FALSE(drainer->IsCollapsed());
    EXPECT_TRUE(animator->IsTriggerSet("Revive"));
    Frames(1);
    EXPECT_TRUE(digging->IsDigging()) << "the detector looks again";
    EXPECT_FALSE(movement->CanMove);
    ASSERT_TRUE(host->RunUntil([this] { return !digging->IsDigging(); }, 200));
    EXPECT_EQ(SpotCount(), 1) << "the spot is dug out this time";
    EXPECT_TRUE(movement->CanMove);
    // Idle again, the drainer ticks.
    const float energy = EnergyLevel::CurrentEnergy();
    Frames(8);
    EXPECT_LT(EnergyLevel::CurrentEnergy(), energy);
  }
}

TEST_F(LevelEndTest, EnergyComingBackAfterTheTimeIsUpLeavesTheCharacterDown) {
  StartEndLevel(3);
  Frames(1);
  drainer->DrainAllEnergy();
  Frames(16);  // the time runs out meanwhile
  ASSERT_TRUE(digging->IsLevelFinished());
  EnergyLevel::UpgradeEnergy();
  Frames(4);
  EXPECT_FALSE(movement->CanMove);
  EXPECT_FALSE(movement->CanTurn);
  EXPECT_FALSE(drainer->IsEnabled());
  EXPECT_FALSE(animator->IsTriggerSet("Revive"));
}

TEST_F(LevelEndTest, NothingDrainsOnceTheLevelIsOver) {
  struct Case {
    const char* name;
    float duration;
    int spots;
  };
  const Case cases[] = {{"time up", 2, 2}, {"every spot dug", 90, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Delvon::Testing::LevelSetup s = EndLevel(c.duration);
    s.maxSpots = c.spots;
    s.depth = 1;
    StartLevel(s);
    int outOfEnergy = 0;
    auto out = EnergyLevel::OutOfEnergy.Subscribe([&] { ++outOfEnergy; });
    if (c.spots == 1) MoveSpot(0, {1, 0, 0});
    Frames(12);  // the level is over within three seconds
    ASSERT_TRUE(digging->IsLevelFinished() || SpotCount() == 0);
    Frames(1);
    const float energy = EnergyLevel::CurrentEnergy();
    host->RunFor(150);  // long enough to drain a full bar at 1 % a second
    EXPECT_EQ(EnergyLevel::CurrentEnergy(), energy);
    EXPECT_EQ(outOfEnergy, 0);
    EXPECT_FALSE(drainer->IsEnabled());
    EXPECT_FALSE(animator->IsTriggerSet("Dead"));
  }
}

TEST_F(LevelEndTest, ALevelWithNoSpotIsFinishedAtOnceAndPaysNothing) {
  Delvon::Testing::LevelSetup s = EndLevel(90);
  s.treasure = true;
  s.excludedObject = Engine::Vector3{120, 0, 120};  // the middle of the spot area
  s.minDistanceToPlayer = 1000;
  StartLevel(s);
  ASSERT_EQ(SpotCount(), 0);
  RecordEvents();
  Frames(2);
  EXPECT_EQ(events, Strings{"count 0"});
  EXPECT_FALSE(timer->IsEnabled());
  EXPECT_EQ(timer->GetRemainingTime(), 90.0f);
  Frames(40);
  EXPECT_EQ(events, Strings{"count 0"}) << "announced once";
  EXPECT_EQ(Delvon::GameData::PlayerTreasure::GetCoinCount(), 0);
  EXPECT_EQ(Delvon::Digging::DiggingLevelProgress::CurrentDiggingLevel(), 0) << "nothing was dug";
  EXPECT_EQ(EnergyLevel::CurrentEnergy(), EnergyLevel::MaxEnergy());
}

}  // namespace
