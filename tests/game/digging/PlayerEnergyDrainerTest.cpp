// The energy drainer: idle ticks at most once a second, none while digging (each dig step costs
// what it dug), and the collapse after DrainAllEnergy().
#include <vector>

#include "engine/core/Time.h"
#include "game/digging/DiggingLevelFixture.h"
#include "game/state/EnergyLevel.h"

namespace {

class DrainerTest : public Delvon::Testing::DiggingLevelTest {
 protected:
  Delvon::Testing::LevelSetup DrainLevel(float frameTime) {
    Delvon::Testing::LevelSetup s;
    s.frameTime = frameTime;
    s.drainer = true;
    s.constantDrain = 0.01f;
    return s;
  }
  // The frames (1-based) in which the energy fell, and by how much.
  void Trace(int frames, std::vector<int>& when, std::vector<float>& drop) {
    for (int frame = 1; frame <= frames; ++frame) {
      const float before = EnergyLevel::CurrentEnergy();
      Frames(1);
      if (EnergyLevel::CurrentEnergy() != before) {
        when.push_back(frame);
        drop.push_back(before - EnergyLevel::CurrentEnergy());
      }
    }
  }
};

TEST_F(DrainerTest, AnIdleCharacterLosesItsShareOfTheMaximumAtMostOnceASecond) {
  struct Case {
    float frameTime;
    int frames;
    std::vector<int> ticks;
  };
  const Case cases[] = {
      // Strictly past 1 s, then at least a second after each tick.
      {0.25f, 20, {5, 10, 15, 20}},
      {1.5f, 4, {1, 2, 3, 4}},  // long frames: one tick each, never two
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frameTime);
    StartLevel(DrainLevel(c.frameTime));
    std::vector<int> when;
    std::vector<float> drop;
    Trace(c.frames, when, drop);
    EXPECT_EQ(when, c.ticks);
    EXPECT_EQ(drop, std::vector<float>(c.ticks.size(), 2.0f));  // 1 % of 200
  }
}

TEST_F(DrainerTest, WhileDiggingOnlyTheAmountsDugAreSpent) {
  Delvon::Testing::LevelSetup s = DrainLevel(0.25f);
  s.maxSpots = 2;  // one left far away, so the level goes on after the dig
  StartLevel(s);  // depth 9 at power 1: 36 steps, with idle ticks due all along
  ASSERT_EQ(SpotCount(), 2);
  MoveSpot(0, {1, 0, 0});
  float expected = EnergyLevel::CurrentEnergy();
  float dugTotal = 0;
  auto dug = digging->DugAmount.Subscribe([&](float amount) {
    expected = std::max(expected - amount, 0.0f);
    dugTotal += amount;
  });
  Frames(1);
  ASSERT_TRUE(digging->IsDigging());
  while (digging->IsDigging()) {
    Frames(1);
    ASSERT_EQ(EnergyLevel::CurrentEnergy(), expected);
  }
  EXPECT_EQ(dugTotal, 9.0f);
  EXPECT_EQ(EnergyLevel::CurrentEnergy(), 191.0f);
  // Idle again: the ticks come back.
  std::vector<int> when;
  std::vector<float> drop;
  Trace(5, when, drop);
  EXPECT_EQ(drop, std::vector<float>{2.0f});
}

TEST_F(DrainerTest, DrainAllEnergyEmptiesItAndTheCharacterCollapsesAtTheNextUpdate) {
  StartLevel(DrainLevel(0.25f));
  int outOfEnergy = 0;
  auto out = EnergyLevel::OutOfEnergy.Subscribe([&] { ++outOfEnergy; });
  Frames(1);
  EnergyLevel::ConsumeEnergy(-162.5f);
  drainer->DrainAllEnergy();
  EXPECT_EQ(EnergyLevel::CurrentEnergy(), 0.0f);
  EXPECT_EQ(outOfEnergy, 1);
  EXPECT_FALSE(animator->IsTriggerSet("Dead"));
  Frames(1);
  EXPECT_TRUE(animator->IsTriggerSet("Dead"));
  EXPECT_FALSE(movement->CanMove);
  EXPECT_FALSE(movement->CanTurn);
  EXPECT_FALSE(drainer->IsEnabled());
  Frames(12);  // a disabled drainer ticks no more
  EXPECT_EQ(outOfEnergy, 1);
}

}  // namespace
