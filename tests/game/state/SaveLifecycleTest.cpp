// The save lifecycle of the persistent managers: their nodes, the files and member names they
// write, exactly when they write them, and records carried from one app run to the next.
#include <climits>
#include <filesystem>
#include <functional>
#include <ostream>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/io/SaveStore.h"
#include "game/state/DiggingLevelProgress.h"
#include "game/state/EnergyLevel.h"
#include "game/state/IslandSeed.h"
#include "game/state/GameStateFixture.h"
#include "game/state/IslandStage.h"
#include "game/state/OfflineReward.h"
#include "game/state/PlayerTreasure.h"

namespace {

using Delvon::Digging::DiggingLevelProgress;
using Delvon::GameData::IslandSeed;
using Delvon::GameData::PlayerTreasure;
using Files = std::set<std::string>;

using SaveLifecycleTest = Delvon::Testing::GameStateTest;

TEST_F(SaveLifecycleTest, EachManagerHasOneNodeThatSurvivesSceneChanges) {
  StartApp();
  host->Frame();
  Engine::SceneManager::LoadScene("Other");
  host->Frame();
  // Stops the test if the scene did not change, because the counts below would then say nothing
  // about nodes surviving a change.
  ASSERT_EQ(Engine::SceneManager::ActiveScene().Name(), "Other");
  // Three managers share the node name; each has a node of its own.
  EXPECT_EQ(PersistentNodesNamed("Player Treasure"), 3);
  EXPECT_EQ(PersistentNodesNamed("Stage Save"), 1);
  EXPECT_EQ(PersistentNodesNamed("Offline Reward"), 1);
  EXPECT_EQ(PersistentNodesNamed("Island Seed"), 1);
  // The total closes the gap the names leave: 3 + 1 + 1 + 1 = 6, so no root of another name, and
  // no duplicate, is in the persistent scene.
  EXPECT_EQ(Engine::World::PersistentScene().RootCount(), 6u);
}

TEST_F(SaveLifecycleTest, ASecondInitializeMakesNoSecondNodeAndKeepsTheRecords) {
  // Each record is moved off its default first, so a second Initialize that reset or reloaded it
  // would show. No save has been written at this point, so a reload would bring back defaults.
  StartApp();
  PlayerTreasure::AddCoins(5);
  // The amount is added to the energy, so spending is a negative number: 200 - 20 leaves the 180
  // expected below.
  EnergyLevel::ConsumeEnergy(-20);
  DiggingLevelProgress::UpgradeDiggingPower();
  IslandStage::OnAllTreasureCollected(0);
  OfflineReward::LevelUp();
  const std::uint32_t islands = IslandSeed::PlayerSeed();

  PlayerTreasure::Initialize();
  EnergyLevel::Initialize();
  DiggingLevelProgress::Initialize();
  IslandStage::Initialize();
  OfflineReward::Initialize();
  AdvanceClockHours(1);  // a second draw would give another value
  IslandSeed::Initialize();

  EXPECT_EQ(Engine::World::PersistentScene().RootCount(), 6u);
  EXPECT_EQ(IslandSeed::PlayerSeed(), islands);
  EXPECT_EQ(PlayerTreasure::GetCoinCount(), 5);
  EXPECT_EQ(EnergyLevel::CurrentEnergy(), 180.0f);
  // One upgrade adds 5 to the starting power of 1.
  EXPECT_EQ(DiggingLevelProgress::CurrentDiggingPower(), 6.0f);
  EXPECT_EQ(IslandStage::GetStage(), 1);
  EXPECT_EQ(OfflineReward::Level(), 1);
}

TEST_F(SaveLifecycleTest, FirstStartHoldsTheDefaultsAndTheFirstFocusLossWritesThemUnderTheirNames) {
  StartApp();
  host->Frames(5);
  // Starting and running frames must write nothing. This also makes the set below purely the work
  // of the focus loss.
  EXPECT_TRUE(FileNames().empty());

  host->SetFocus(false);
  // There is no StageSave.json here: the stage is held in memory, but a focus loss does not write
  // it.
  EXPECT_EQ(FileNames(), (Files{"CoinsSave.json", "DiggingLevelSave.json", "EnergyLevelSave.json",
                                "IslandSeedSave.json", "OfflineRewardSave.json"}));

  // Read back as plain JSON: exactly the record's members, ints as integers, floats as floats.
  struct Expected {
    const char* key;
    std::vector<std::pair<const char*, nlohmann::json>> members;  // name, value
  };
  // Whether a literal is written 200.0 or 0 matters, because its JSON type is compared as well as
  // its value. Keep the decimal point on float members.
  const Expected records[] = {
      {"CoinsSave", {{"CoinCount", 0}, {"LifetimeCoinCount", 0}}},
      {"EnergyLevelSave", {{"Energy", 200.0}, {"EnergyLevel", 0}, {"EnergyLevelCost", 150}}},  // filled at start
      {"DiggingLevelSave", {{"Level", 0}, {"Power", 1.0}, {"PowerLevel", 0}, {"PowerLevelCost", 150}}},
      {"OfflineRewardSave",
       {{"Level", 0},
        {"LevelUpCost", 150},
        {"LevelCostIncrease", 150},
        {"BaseReward", 450},
        {"PerLevelIncrease", 450},
        {"AmountToBeClaimed", 0},
        {"WaitTimeHours", 10.0},
        {"PreviousClaimTime", clock}}},  // first start: now
      {"IslandSeedSave", {{"PlayerSeed", IslandSeed::PlayerSeed()}}},
  };
  for (const Expected& record : records) {
    SCOPED_TRACE(record.key);
    const nlohmann::json saved = ReadSave(record.key);
    ASSERT_TRUE(saved.is_object());
    // Together with the lookup of every expected name below, the equal size proves that the file
    // has no extra members.
    EXPECT_EQ(saved.size(), record.members.size());
    for (const auto& [name, value] : record.members) {
      // The member must exist before it is indexed: operator[] on a const json object does not
      // insert a missing key, and using it for one is undefined.
      ASSERT_TRUE(saved.contains(name)) << name;
      EXPECT_EQ(saved[name], value) << name;
      // The JSON library compares numbers by value across types, so 200 equals 200.0 and the check
      // above would accept either. This one catches a float saved as an integer, or the reverse.
      EXPECT_EQ(saved[name].is_number_float(), value.is_number_float()) << name;
    }
  }
}

// Which files one host event writes, starting from a first start with no files.
struct SaveMoment {
  // Becomes part of the test's name, so it must be unique in the list and hold only letters,
  // digits and underscores, as GoogleTest demands.
  const char* name;
  std::function<void(Engine::HeadlessHost&)> act;
  // The whole content of the folder afterwards, not a minimum; an empty set means that the event
  // must write nothing.
  Files written;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it,
// failures would show the raw bytes of the struct.
void PrintTo(const SaveMoment& moment, std::ostream* out) { *out << moment.name; }

class SaveMomentTest : public Delvon::Testing::GameStateTest, public testing::WithParamInterface<SaveMoment> {};

TEST_P(SaveMomentTest, WriteExactlyTheirManagersRecords) {
  StartApp();
  host->Frame();
  GetParam().act(*host);
  // The folder was empty before the event, so comparing the complete set of names catches both a
  // missing save and an unwanted one.
  EXPECT_EQ(FileNames(), GetParam().written);
}

// The five files a save moment produces. The stage's file is left out on purpose of the
// comparison, so a manager that starts or stops saving needs a change here too.
const Files Every{"CoinsSave.json", "DiggingLevelSave.json", "EnergyLevelSave.json", "IslandSeedSave.json",
                  "OfflineRewardSave.json"};

INSTANTIATE_TEST_SUITE_P(
    HostEvents, SaveMomentTest,
    testing::Values(
        SaveMoment{"FocusLost", [](Engine::HeadlessHost& h) { h.SetFocus(false); }, Every},
        SaveMoment{"Paused", [](Engine::HeadlessHost& h) { h.SetPause(true); }, Every},
        SaveMoment{"FocusRegainedAndResumed",
                   [](Engine::HeadlessHost& h) {
                     h.SetFocus(true);
                     h.SetPause(false);
                   },
                   {}},
        SaveMoment{"Quit", [](Engine::HeadlessHost& h) { h.Quit(); }, Every},
        // A level left for the next one or the menu: what it earned is on disk at once.
        SaveMoment{"SceneChange",
                   [](Engine::HeadlessHost& h) {
                     // Asking for the scene is followed by a frame, so that the change has been
                     // carried out before the files are listed.
                     Engine::SceneManager::LoadScene("Other");
                     h.Frame();
                   },
                   Every}),
    [](const testing::TestParamInfo<SaveMoment>& info) { return std::string(info.param.name); });

// Looks at the data folder while the quit callbacks run: it was created in the scene, after the
// managers, so it hears the quit after them.
class QuitProbe : public Engine::Component {
 public:
  explicit QuitProbe(std::function<void()> onQuit) : onQuit(std::move(onQuit)) {}
  void OnQuit() override { onQuit(); }

 private:
  std::function<void()> onQuit;
};

TEST_F(SaveLifecycleTest, QuittingSavesEveryRecordBeforeTheSceneHearsOfIt) {
  // The probe's callback writes to this local by reference, so the app has to quit inside this
  // test body, while the variable still exists.
  Files atQuit;
  // Registered before the app starts, so that the scene builder is known when the level is loaded
  // and the probe exists by the time of the quit.
  Engine::SceneManager::Register(0, "Level", [&](Engine::Scene&) {
    Engine::Node::Create("Probe")->AddComponent<QuitProbe>([&] { atQuit = FileNames(); });
  });
  StartApp();
  PlayerTreasure::AddCoins(12);
  EnergyLevel::ConsumeEnergy(-30);
  OfflineReward::LevelUp();
  DiggingLevelProgress::UpgradeDiggingPower();
  QuitApp();

  // A manager that saved only after the scene's callbacks would be missing here and yet appear in
  // the listing below. The probe sees names only; the values are checked afterwards.
  EXPECT_EQ(atQuit, Every);
  EXPECT_EQ(FileNames(), Every);
  EXPECT_EQ(ReadSave("CoinsSave")["CoinCount"], 12);
  EXPECT_EQ(ReadSave("EnergyLevelSave")["Energy"], 170.0);
  EXPECT_EQ(ReadSave("OfflineRewardSave")["Level"], 1);
  EXPECT_EQ(ReadSave("DiggingLevelSave")["PowerLevel"], 1);
}

TEST_F(SaveLifecycleTest, TheNextRunReadsTheRecordsTheLastRunWrote) {
  StartApp();
  PlayerTreasure::AddCoins(40);
  ASSERT_TRUE(PlayerTreasure::SubstractCoins(28));
  EnergyLevel::UpgradeEnergy();
  DiggingLevelProgress::UpgradeDiggingPower();
  DiggingLevelProgress::NextDiggingLevel();
  IslandStage::OnAllTreasureCollected(0);
  AdvanceClockHours(2);
  // Two of the ten waiting hours have passed, so the claim pays 450 * 2 / 10 = 90.
  OfflineReward::Claim();  // 90 coins at level 0
  OfflineReward::LevelUp();
  // Taken before the clock moves on, so it is the moment of the claim. The next run starts an hour
  // later and must still count from here.
  const std::int64_t claimedAt = clock;
  const std::uint32_t islands = IslandSeed::PlayerSeed();
  host->SetFocus(false);
  QuitApp();

  AdvanceClockHours(1);
  // Makes sure that a new draw at this clock would differ; otherwise the equal seed below could
  // come from a fresh draw instead of the file.
  ASSERT_NE(IslandSeed::FreshPlayerSeed(), islands);
  StartApp();
  EXPECT_EQ(IslandSeed::PlayerSeed(), islands);
  // 40 - 28 + 90 = 102. Spending does not lower the lifetime count, which is 40 + 90 = 130.
  EXPECT_EQ(PlayerTreasure::GetCoinCount(), 102);
  EXPECT_EQ(PlayerTreasure::GetLifetimeCoinCount(), 130);
  EXPECT_EQ(EnergyLevel::CurrentEnergyLevel(), 1);
  EXPECT_EQ(EnergyLevel::CurrentEnergy(), 300.0f);
  EXPECT_EQ(EnergyLevel::EnergyLevelCost(), 300);
  EXPECT_EQ(DiggingLevelProgress::CurrentDiggingPower(), 6.0f);
  EXPECT_EQ(DiggingLevelProgress::CurrentDiggingLevel(), 1);
  EXPECT_EQ(IslandStage::GetStage(), 0);  // never saved
  EXPECT_EQ(OfflineReward::Level(), 1);
  EXPECT_EQ(ReadSave("OfflineRewardSave")["PreviousClaimTime"], claimedAt);
  // A start that finds a record must keep its claim time. Resetting it to now would give 0 here
  // instead of the one hour the clock advanced.
  EXPECT_EQ(OfflineReward::TimeSincePreviousClaim(), 1.0);
}

TEST_F(SaveLifecycleTest, TheNextRunReadsTheFileNotWhatThePreviousRunHeld) {
  StartApp();
  PlayerTreasure::AddCoins(12);
  QuitApp();
  // Replaces the file the quit just wrote with numbers the first run never held. If its 12 coins
  // lived on in static state, the second start would show 12 and not 3.
  WriteSave("CoinsSave", R"({"CoinCount": 3, "LifetimeCoinCount": 99})");
  StartApp();
  EXPECT_EQ(PlayerTreasure::GetCoinCount(), 3);
  EXPECT_EQ(PlayerTreasure::GetLifetimeCoinCount(), 99);
  EXPECT_EQ(PersistentNodesNamed("Player Treasure"), 3);
}

// A window closed while it has focus, or an app killed after being paused, must keep
// everything earned: each leaving path on its own saves every record.
TEST_F(SaveLifecycleTest, EveryWayOfLeavingKeepsUpgradesAndIslandsSinceTheLastFocusLoss) {
  struct Way {
    const char* name;
    std::function<void(Engine::HeadlessHost&)> leave;  // the last thing the app hears
  };
  const Way ways[] = {
      {"closed with focus", [](Engine::HeadlessHost& h) { h.Quit(); }},
      {"paused, then killed", [](Engine::HeadlessHost& h) { h.SetPause(true); }},
      {"focus lost, then killed", [](Engine::HeadlessHost& h) { h.SetFocus(false); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    // Emptied for each way, so that files left by the one before cannot satisfy the checks.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    StartApp();
    // Puts a save with default values on disk before anything is earned. The files therefore exist
    // already, and only the values read below prove that the leaving path wrote them again.
    host->SetFocus(false);
    host->SetFocus(true);
    DiggingLevelProgress::UpgradeDiggingPower();
    DiggingLevelProgress::NextDiggingLevel();
    EnergyLevel::UpgradeEnergy();
    OfflineReward::LevelUp();
    PlayerTreasure::AddCoins(7);
    way.leave(*host);
    // A kill leaves only what is on disk now.
    EXPECT_EQ(FileNames(), Every);
    EXPECT_EQ(ReadSave("DiggingLevelSave")["PowerLevel"], 1);
    EXPECT_EQ(ReadSave("DiggingLevelSave")["Level"], 1);
    EXPECT_EQ(ReadSave("EnergyLevelSave")["EnergyLevel"], 1);
    EXPECT_EQ(ReadSave("OfflineRewardSave")["Level"], 1);
    EXPECT_EQ(ReadSave("CoinsSave")["CoinCount"], 7);
    // Comes after the checks, because quitting saves as well and would hide a leaving path that
    // wrote nothing.
    QuitApp();
  }
}

TEST_F(SaveLifecycleTest, ADamagedCoinRecordStartsTheWalletAtItsDefaultsAndIsKept) {
  // Only CoinCount has the wrong type. The valid 40 beside it is dropped too: one bad member puts
  // the whole record back to its defaults.
  const std::string damaged = R"({"CoinCount": "lots", "LifetimeCoinCount": 40})";
  WriteSave("CoinsSave", damaged);
  WriteSave("DiggingLevelSave", R"({"Power": 11})");
  // Has to exist before the start, since the records are read, and the damage logged, while the
  // app starts.
  Engine::LogCapture capture;
  StartApp();
  EXPECT_EQ(PlayerTreasure::GetCoinCount(), 0);
  EXPECT_EQ(PlayerTreasure::GetLifetimeCoinCount(), 0);
  EXPECT_EQ(DiggingLevelProgress::CurrentDiggingPower(), 11.0f);  // the others load as usual
  EXPECT_EQ(capture.Texts(Engine::LogLevel::Error).size(), 1u);

  Files names = FileNames();
  // Exactly two names means that the damaged file was renamed, not copied: CoinsSave.json itself
  // is gone. It also guarantees that one name remains after the erase, so begin() can be
  // dereferenced.
  ASSERT_EQ(names.size(), 2u);
  names.erase("DiggingLevelSave.json");
  const std::string aside = *names.begin();
  // A search limited to position 0 is a test for the prefix. Whatever follows the hyphen is left
  // open.
  EXPECT_EQ(aside.rfind("CoinsSave.json.damaged-", 0), 0u) << aside;
  EXPECT_EQ(ReadText(folder / aside), damaged);

  PlayerTreasure::AddCoins(3);
  // This save creates a new CoinsSave.json beside the file set aside, which must keep its text
  // unchanged.
  host->SetPause(true);
  EXPECT_EQ(ReadSave("CoinsSave")["CoinCount"], 3);
  EXPECT_EQ(ReadText(folder / aside), damaged);
}

}  // namespace
