// The level timer: the time frozen by the last spot, the time-out and its calls in order, and a
// dig cut off by the time-out paying its share.
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/digging/DiggingLevelFixture.h"
#include "game/state/PlayerTreasure.h"

namespace {

using Strings = std::vector<std::string>;

class CountDownTimerTest : public Delvon::Testing::DiggingLevelTest {
 protected:
  struct Vibrations : Delvon::Digging::ILevelEndHandler {
    std::vector<std::string>* order = nullptr;
    void LevelEnd() override { order->push_back("vibrations off"); }
  };
  void RecordTimeOut() {
    vibrations.order = &events;
    subscriptions.push_back(timer->NoTimeLeft.Subscribe([this] {
      events.push_back("no time left");
      EXPECT_FALSE(digging->IsLevelFinished());
      EXPECT_FALSE(detector->IsLevelEnded());
    }));
  }
  Vibrations vibrations;
};

TEST_F(CountDownTimerTest, DiggingTheLastSpotFreezesTheRemainingTimeForGood) {
  Delvon::Testing::LevelSetup s;
  s.timer = true;
  s.depth = 2;  // eight steps from the first frame on; the spot leaves the list in frame 9
  s.duration = 14.75f;
  s.vibrations = &vibrations;
  StartLevel(s);
  EXPECT_EQ(timer->GetRemainingTime(), 14.75f);
  MoveSpot(0, {1, 0, 0});
  RecordEvents();
  RecordTimeOut();
  Frames(10);
  EXPECT_EQ(SpotCount(), 0);
  EXPECT_FALSE(timer->IsEnabled());
  EXPECT_EQ(timer->GetRemainingTime(), 12.5f);
  Frames(100);  // well past the level's length
  EXPECT_EQ(timer->GetRemainingTime(), 12.5f);
  EXPECT_EQ(std::count(events.begin(), events.end(), "no time left"), 0);
  EXPECT_FALSE(digging->IsLevelFinished());
  EXPECT_TRUE(movement->CanMove);
}

TEST_F(CountDownTimerTest, ALengthOfZeroOrLessEndsTheLevelInTheFirstFrame) {
  for (float duration : {0.0f, -3.0f}) {
    SCOPED_TRACE(duration);
    Delvon::Testing::LevelSetup s;
    s.timer = true;
    s.duration = duration;
    s.vibrations = &vibrations;
    StartLevel(s);
    RecordEvents();
    RecordTimeOut();
    Frames(1);
    EXPECT_EQ(events, (Strings{"no time left", "vibrations off"}));
    EXPECT_EQ(timer->GetRemainingTime(), 0.0f);
    EXPECT_FALSE(timer->IsEnabled());
    EXPECT_TRUE(digging->IsLevelFinished());
    EXPECT_FALSE(movement->CanMove);
    EXPECT_TRUE(movement->CanTurn);
    EXPECT_TRUE(detector->IsLevelEnded());
    Frames(5);
    EXPECT_EQ(events.size(), 2u);
  }
}

TEST_F(CountDownTimerTest, TimeOutDuringADigStopsItAtTheNextStepAndPaysThePartialValue) {
  Delvon::Testing::LevelSetup s;
  s.timer = true;
  s.duration = 1;  // up in frame 5, after four dig steps of 0.25
  s.treasure = true;
  s.totalValue = 100;
  s.fountainAmount = 4;
  s.fountainDuration = 0.25f;
  s.fountainEndTime = 0.25f;
  s.fountainRecallTime = 0.25f;
  s.vibrations = &vibrations;
  StartLevel(s);
  MoveSpot(0, {1, 0, 0});
  RecordEvents();
  RecordTimeOut();
  Engine::LogCapture log;
  Frames(5);
  EXPECT_EQ(Spot(0)->Progress, 1.0f);
  EXPECT_EQ(Strings(events.end() - 3, events.end()), (Strings{"no time left", "vibrations off", "state False"}));
  // Leaving the dig after the time-out: the character may turn, but not walk away.
  EXPECT_FALSE(movement->CanMove);
  EXPECT_TRUE(movement->CanTurn);
  EXPECT_EQ(SpotCount(), 1);
  // 1/9 of the spot's 100 coins.
  EXPECT_TRUE(log.Contains("Treasure SIZE 11"));
  EXPECT_TRUE(host->RunUntil([] { return Delvon::GameData::PlayerTreasure::GetCoinCount() > 0; }, 200));
  Frames(50);
  EXPECT_EQ(Delvon::GameData::PlayerTreasure::GetCoinCount(), 11);
  EXPECT_EQ(log.Count("Start Digging"), 1);
}

}  // namespace
