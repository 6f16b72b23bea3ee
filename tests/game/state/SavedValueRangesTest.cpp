// The values each saved record takes, member by member: the ends of every range load, a value
// just outside is damage (file moved aside, defaults in use, one error line naming the member,
// the value and the range).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/HostileFiles.h"
#include "game/state/DiggingLevelProgress.h"
#include "game/state/EnergyLevel.h"
#include "game/state/IslandSeed.h"
#include "game/state/GameStateFixture.h"
#include "game/state/IslandStage.h"
#include "game/state/OfflineReward.h"
#include "game/state/PlayerTreasure.h"

namespace {

using Delvon::Digging::DiggingLevelProgress;
using Delvon::GameData::PlayerTreasure;

struct Value {
  // The record's file name without ".json".
  const char* key;
  const char* member;
  // A JSON number pasted into the file as it stands. Being text, it can hold values that the
  // member's own type could not, such as 4294967296 for a 32-bit seed.
  const char* text;
  const char* rangeText;  // nullptr: the value loads; else the failure's text after "is V, not "
};

// Each row is saved as a record with that member alone, so the accepted rows also show that absent
// members are no damage. A seed of 4294967296 must be refused by its range and not wrap round to
// 0, which would be a valid seed.
const Value values[] = {
    {"CoinsSave", "CoinCount", "0", nullptr},
    {"CoinsSave", "CoinCount", "2147483647", nullptr},
    {"CoinsSave", "CoinCount", "-1", "an int of at least 0"},
    {"CoinsSave", "LifetimeCoinCount", "0", nullptr},
    {"CoinsSave", "LifetimeCoinCount", "2147483647", nullptr},
    {"CoinsSave", "LifetimeCoinCount", "-2147483648", "an int of at least 0"},

    {"EnergyLevelSave", "Energy", "-3.4e38", nullptr},
    {"EnergyLevelSave", "Energy", "3.4e38", nullptr},
    {"EnergyLevelSave", "EnergyLevel", "0", nullptr},
    {"EnergyLevelSave", "EnergyLevel", "2147483647", nullptr},
    {"EnergyLevelSave", "EnergyLevel", "-1", "an int of at least 0"},
    {"EnergyLevelSave", "EnergyLevelCost", "0", nullptr},
    {"EnergyLevelSave", "EnergyLevelCost", "2147483647", nullptr},
    {"EnergyLevelSave", "EnergyLevelCost", "-150", "an int of at least 0"},

    {"DiggingLevelSave", "Level", "0", nullptr},
    {"DiggingLevelSave", "Level", "2147483647", nullptr},
    {"DiggingLevelSave", "Level", "-1", "an int of at least 0"},
    {"DiggingLevelSave", "Power", "1", nullptr},
    {"DiggingLevelSave", "Power", "1e9", nullptr},
    {"DiggingLevelSave", "Power", "0.99", "a number from 1 to 1e+09"},
    {"DiggingLevelSave", "Power", "0", "a number from 1 to 1e+09"},
    {"DiggingLevelSave", "Power", "-3.4e38", "a number from 1 to 1e+09"},
    {"DiggingLevelSave", "Power", "3.4e38", "a number from 1 to 1e+09"},
    {"DiggingLevelSave", "Power", "1.0001e9", "a number from 1 to 1e+09"},
    {"DiggingLevelSave", "PowerLevel", "0", nullptr},
    {"DiggingLevelSave", "PowerLevel", "-1", "an int of at least 0"},
    {"DiggingLevelSave", "PowerLevelCost", "0", nullptr},
    {"DiggingLevelSave", "PowerLevelCost", "-1", "an int of at least 0"},

    {"StageSave", "Stage", "0", nullptr},
    {"StageSave", "Stage", "2147483647", nullptr},
    {"StageSave", "Stage", "-1", "an int of at least 0"},

    {"OfflineRewardSave", "Level", "2147483647", nullptr},
    {"OfflineRewardSave", "Level", "-1", "an int of at least 0"},
    {"OfflineRewardSave", "LevelUpCost", "0", nullptr},
    {"OfflineRewardSave", "LevelUpCost", "-1", "an int of at least 0"},
    {"OfflineRewardSave", "LevelCostIncrease", "0", nullptr},
    {"OfflineRewardSave", "LevelCostIncrease", "-150", "an int of at least 0"},
    {"OfflineRewardSave", "BaseReward", "0", nullptr},
    {"OfflineRewardSave", "BaseReward", "-450", "an int of at least 0"},
    {"OfflineRewardSave", "PerLevelIncrease", "2147483647", nullptr},
    {"OfflineRewardSave", "PerLevelIncrease", "-1", "an int of at least 0"},
    {"OfflineRewardSave", "AmountToBeClaimed", "2147483647", nullptr},
    {"OfflineRewardSave", "AmountToBeClaimed", "-7", "an int of at least 0"},
    {"OfflineRewardSave", "WaitTimeHours", "0.01", nullptr},
    {"OfflineRewardSave", "WaitTimeHours", "100000", nullptr},
    {"OfflineRewardSave", "WaitTimeHours", "0", "a number from 0.01 to 100000"},
    {"OfflineRewardSave", "WaitTimeHours", "-10", "a number from 0.01 to 100000"},
    {"OfflineRewardSave", "WaitTimeHours", "1e-30", "a number from 0.01 to 100000"},
    {"OfflineRewardSave", "WaitTimeHours", "100001", "a number from 0.01 to 100000"},
    {"OfflineRewardSave", "PreviousClaimTime", "0", nullptr},
    {"OfflineRewardSave", "PreviousClaimTime", "3155378975999999999", nullptr},
    {"OfflineRewardSave", "PreviousClaimTime", "-1", "a 64-bit int from 0 to 3155378975999999999"},
    {"OfflineRewardSave", "PreviousClaimTime", "3155378976000000000", "a 64-bit int from 0 to 3155378975999999999"},

    {"IslandSeedSave", "PlayerSeed", "0", nullptr},
    {"IslandSeedSave", "PlayerSeed", "4294967295", nullptr},
    {"IslandSeedSave", "PlayerSeed", "-1", "a 64-bit int from 0 to 4294967295"},
    {"IslandSeedSave", "PlayerSeed", "4294967296", "a 64-bit int from 0 to 4294967295"},
};

// The value as the failure names it: its shortest form as the member's type.
std::string Named(const Value& value) {
  // Copied into a string so that the comparisons below look at the characters; == on two char
  // pointers would compare addresses.
  const std::string text = value.text;
  if (text == "0.99") return "0.99";
  if (text == "-3.4e38") return "-3.4e+38";
  if (text == "3.4e38") return "3.4e+38";
  // Floats of this size are 64 apart. 1000100000 lies exactly halfway between 1000099968 and
  // 1000100032, and the tie goes to the even significand, which is the lower one.
  if (text == "1.0001e9") return "1000099968";  // the nearest float
  if (text == "1e-30") return "1e-30";
  // Integers are named just as they were written, so they need no case of their own.
  return text;
}

using SavedValueRangesTest = Delvon::Testing::GameStateTest;

TEST_F(SavedValueRangesTest, EachMemberTakesItsRangeAndNothingElse) {
  for (const Value& value : values) {
    SCOPED_TRACE(std::string(value.key) + "." + value.member + " = " + value.text);
    // Must come before the folder is emptied: quitting saves the records of the previous row, and
    // those files would otherwise land among this row's.
    QuitApp();
    Engine::Testing::EmptyFolder(folder);
    // For the third row this gives {"CoinCount": -1}.
    const std::string saved = std::string("{\"") + value.member + "\": " + value.text + "}";
    WriteSave(value.key, saved);
    // A new capture for each row, opened before the start, so that the error count covers this
    // load and nothing earlier.
    Engine::LogCapture capture;
    StartApp();
    // A few frames are run so that an error reported shortly after the start is counted too.
    host->Frames(3);
    const std::vector<std::string> errors = capture.Texts(Engine::LogLevel::Error);
    const std::vector<std::string> aside =
        Engine::Testing::NamesStartingWith(folder, std::string(value.key) + ".json.damaged-");
    // A value in range must leave no trace: no error line and no file moved aside. That the loaded
    // number is really the one in use is checked for some members in the next test.
    if (value.rangeText == nullptr) {
      EXPECT_TRUE(errors.empty()) << testing::PrintToString(errors);
      EXPECT_TRUE(aside.empty());
      continue;
    }
    // Stops before errors[0] is read from an empty list. As a fatal check inside the loop, it also
    // ends the test for the rows that follow.
    ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
    // For a CoinCount of -1 this reads: member 'CoinCount' is -1, not an int of at least 0.
    const std::string expected =
        std::string("member '") + value.member + "' is " + Named(value) + ", not " + value.rangeText;
    // Searched for as a part of the line, so the message may carry other text around it.
    EXPECT_NE(errors[0].find(expected), std::string::npos) << errors[0] << "\nexpected: " << expected;
    ASSERT_EQ(aside.size(), 1u);
    // The file set aside must hold the original text exactly, so nothing the player had is lost by
    // the refusal.
    EXPECT_EQ(ReadText(folder / aside[0]), saved);
  }
}

TEST_F(SavedValueRangesTest, LoadedValuesAtTheEndsOfTheirRangesAreThoseInUse) {
  WriteSave("CoinsSave", R"({"CoinCount": 2147483647, "LifetimeCoinCount": 2147483647})");
  // 1e9 has an exact float form, so the power can be compared for equality below. The two zeros
  // differ from the usual start only in the cost, whose default is 150.
  WriteSave("DiggingLevelSave", R"({"Level": 2147483647, "Power": 1e9, "PowerLevel": 0, "PowerLevelCost": 0})");
  // The stage is read at the start when its file exists, although the save moments do not write
  // one; the test therefore has to supply it.
  WriteSave("StageSave", R"({"Stage": 2147483647})");
  WriteSave("IslandSeedSave", R"({"PlayerSeed": 4294967295})");
  StartApp();
  // The largest 32-bit unsigned value. Passing through a signed int on the way would not preserve
  // it as a positive number, hence the unsigned literal.
  EXPECT_EQ(Delvon::GameData::IslandSeed::PlayerSeed(), 4294967295u);
  EXPECT_EQ(PlayerTreasure::GetCoinCount(), 2147483647);
  EXPECT_EQ(DiggingLevelProgress::CurrentDiggingLevel(), 2147483647);
  EXPECT_EQ(DiggingLevelProgress::CurrentDiggingPower(), 1e9f);
  // A saved cost of 0 is a real value and must not be taken for a missing one and replaced by the
  // default.
  EXPECT_EQ(DiggingLevelProgress::GetDiggingPowerLevelUpCost(), 0);
  EXPECT_EQ(IslandStage::GetStage(), 2147483647);
}

}  // namespace
