// The island stage: raised only by a count of 0, loaded at start, never saved.
#include <climits>

#include "engine/core/Log.h"
#include "game/state/GameStateFixture.h"
#include "game/state/IslandStage.h"

namespace {

using IslandStageTest = Delvon::Testing::GameStateTest;

// Feeds treasure counts to the static `IslandStage` and checks the stage, the log lines and the
// save file across app runs. Tests with a saved stage write the file before `StartApp`, which
// loads it.
TEST_F(IslandStageTest, OnlyACountOfZeroRaisesTheStageAndEveryCountIsLogged) {
  StartApp();
  Engine::LogCapture capture;
  IslandStage::OnAllTreasureCollected(3);
  IslandStage::OnAllTreasureCollected(-1);
  EXPECT_EQ(IslandStage::GetStage(), 0);
  IslandStage::OnAllTreasureCollected(0);
  IslandStage::OnAllTreasureCollected(0);
  EXPECT_EQ(IslandStage::GetStage(), 2);
  EXPECT_EQ(capture.Texts(Engine::LogLevel::Info),
            (std::vector<std::string>{"COUNT 3", "COUNT -1", "COUNT 0", "COUNT 0"}));
}

TEST_F(IslandStageTest, TheSavedStageIsLoadedAndNeverWrittenBack) {
  const std::string saved = R"({"Stage": 4})";
  WriteSave("StageSave", saved);
  StartApp();
  EXPECT_EQ(IslandStage::GetStage(), 4);
  IslandStage::OnAllTreasureCollected(0);
  // Focus loss, pause and quit all pass while the run holds stage 5, yet the file must keep its
  // exact text with 4.
  host->SetFocus(false);
  host->SetPause(true);
  QuitApp();
  EXPECT_EQ(ReadText(SaveFile("StageSave")), saved);

  StartApp();
  EXPECT_EQ(IslandStage::GetStage(), 4);
}

TEST_F(IslandStageTest, TheStageStopsAtTheLargestInt) {
  WriteSave("StageSave", R"({"Stage": 2147483647})");
  StartApp();
  // One more raise would overflow a signed int, so the stage has to stay where it is.
  IslandStage::OnAllTreasureCollected(0);
  EXPECT_EQ(IslandStage::GetStage(), INT_MAX);
}

}  // namespace
