// The digging controller: the events of a dig step by step, the ends of a dig (complete,
// cancelled, out of energy), the frozen clock, and no new digs once the energy is spent.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "game/digging/DiggingLevelFixture.h"
#include "game/state/EnergyLevel.h"

namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Strings = std::vector<std::string>;

// Depth 1 at power 1 with frames of 0.25 s: four dig steps.
class DiggingTest : public Delvon::Testing::DiggingLevelTest {
 protected:
  void StartShallowLevel(bool withDrainer = false) {
    Delvon::Testing::LevelSetup s;
    s.depth = 1;
    s.drainer = withDrainer;
    StartLevel(s);
    // Beside the character, so the model has to turn to face it.
    MoveSpot(0, {1, 0, 0});
    RecordEvents();
  }
  bool ModelReset() const { return model->LocalRotation() == Quaternion::Identity(); }
};

TEST_F(DiggingTest, ADugOutSpotStepsDugAmountBeforeProgressThenLeavesTheListBeforeTheStateEnds) {
  StartShallowLevel();
  Engine::LogCapture log;
  std::vector<bool> modelResetAt;  // at the count change, and at the end of the digging state
  auto count = spots->DiggingSpotCountChanged.Subscribe([&](int) {
    EXPECT_TRUE(digging->IsDigging());
    modelResetAt.push_back(ModelReset());
  });
  auto state = digging->DiggingStateChanged.Subscribe([&](bool on, Vector3 position) {
    EXPECT_EQ(digging->IsDigging(), on);
    EXPECT_EQ(movement->CanMove, !on);
    EXPECT_EQ(movement->CanTurn, !on);
    EXPECT_EQ(animator->GetBool("Chopping"), on);
    EXPECT_EQ(position, Vector3(1, 0, 0));
    if (!on) modelResetAt.push_back(ModelReset());
  });

  Frames(1);
  EXPECT_EQ(events, (Strings{"state True", "dug 0.25", "progress 0.25"}));
  EXPECT_FALSE(ModelReset());  // turned toward the spot
  Frames(4);
  EXPECT_EQ(events, (Strings{"state True", "dug 0.25", "progress 0.25", "dug 0.25", "progress 0.5", "dug 0.25",
                             "progress 0.75", "dug 0.25", "progress 1", "count 0", "removed", "state False"}));
  EXPECT_EQ(modelResetAt, (std::vector<bool>{false, true}));
  EXPECT_EQ(log.Texts(Engine::LogLevel::Info),
            (Strings{"Start Digging", "DiggingStateChange True", "DiggingStateChange False"}));

  // The victory comes `danceDelay` (0.5 s) after the spot was dug out.
  Frames(1);
  EXPECT_FALSE(animator->IsTriggerSet("Victory"));
  Frames(1);
  EXPECT_TRUE(animator->IsTriggerSet("Victory"));
}

TEST_F(DiggingTest, ADigThatCannotDigEntersAndLeavesTheStateInItsFirstStep) {
  struct Case {
    const char* name;
    bool cancelled;
    bool modelReset;  // a cancelled dig leaves the model facing the spot
  };
  const Case cases[] = {{"cancelled", true, false}, {"no energy", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartShallowLevel();
    MoveSpot(0, {50, 0, 0});  // out of the detector's range: only this test digs it
    Frames(1);
    if (c.cancelled) {
      digging->CancelDigging();
    } else {
      EnergyLevel::ConsumeEnergy(-EnergyLevel::CurrentEnergy());
    }
    Delvon::Digging::DiggingSpot* spot = Spot(0);
    digging->OnDiggingSpotFound(spot);
    EXPECT_EQ(events, (Strings{"state True", "state False"}));
    EXPECT_FALSE(digging->IsDigging());
    EXPECT_EQ(ModelReset(), c.modelReset);
    EXPECT_EQ(SpotCount(), 1);
    EXPECT_EQ(spot->Progress, 0.0f);
    Frames(2);
    EXPECT_EQ(events.size(), 2u);
  }
}

TEST_F(DiggingTest, ASpotAlreadyCompleteIsRemovedInTheFirstStepWithoutDigging) {
  Delvon::Testing::LevelSetup s;
  s.depth = 1;
  StartLevel(s);
  RecordEvents();
  Spot(0)->Progress = 1;
  Frames(1);  // components start; the spot is still far away
  digging->OnDiggingSpotFound(Spot(0));
  EXPECT_EQ(events, (Strings{"state True", "count 0", "removed", "state False"}));
  EXPECT_TRUE(ModelReset());
}

TEST_F(DiggingTest, WithTheClockStoppedEveryStepStillReportsAZeroAmountAndProgress) {
  StartShallowLevel();
  Engine::Time::SetTimeScale(0);
  Frames(3);
  EXPECT_EQ(events, (Strings{"state True", "dug 0", "progress 0", "dug 0", "progress 0", "dug 0", "progress 0"}));
  EXPECT_TRUE(digging->IsDigging());
}

TEST_F(DiggingTest, TheStepThatEmptiesTheEnergyKeepsTheSpotInTheList) {
  StartShallowLevel(/*withDrainer=*/true);
  EnergyLevel::ConsumeEnergy(1 - EnergyLevel::CurrentEnergy());  // exactly the spot's depth left
  Frames(4);
  EXPECT_EQ(EnergyLevel::CurrentEnergy(), 0.0f);
  EXPECT_EQ(Spot(0)->Progress, Spot(0)->Depth);
  EXPECT_TRUE(digging->IsDigging());
  Frames(1);
  EXPECT_EQ(events.back(), "state False");
  EXPECT_EQ(std::count(events.begin(), events.end(), "removed"), 0);
  EXPECT_EQ(SpotCount(), 1);
  EXPECT_TRUE(ModelReset());
  Frames(4);
  EXPECT_FALSE(animator->IsTriggerSet("Victory"));
}

TEST_F(DiggingTest, OnceTheEnergyIsSpentNoNewDigStarts) {
  struct Case {
    const char* name;
    bool duringDig;
  };
  const Case cases[] = {{"spent digging", true}, {"drained idle", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartShallowLevel(/*withDrainer=*/true);
    Engine::LogCapture log;
    if (c.duringDig) {
      // Half the depth's worth: the dig runs dry on its second step, beside the spot.
      EnergyLevel::ConsumeEnergy(0.5f - EnergyLevel::CurrentEnergy());
    } else {
      MoveSpot(0, {0, 0, 50});
      Frames(1);
      drainer->DrainAllEnergy();
      MoveSpot(0, {1, 0, 0});
    }
    Frames(20);
    EXPECT_FALSE(detector->IsLevelEnded());  // it only rests: energy may come back
    EXPECT_EQ(log.Count("Start Digging"), c.duringDig ? 1 : 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "state True"), c.duringDig ? 1 : 0);
    EXPECT_FALSE(digging->IsDigging());
    EXPECT_EQ(SpotCount(), 1);
  }
}

}  // namespace
