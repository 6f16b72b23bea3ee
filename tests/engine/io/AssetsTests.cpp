// Data assets must be complete and well typed; failures name the file and the field.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/io/Assets.h"
#include "engine/io/HostileFiles.h"
#include "engine/io/TempDataFolder.h"

namespace {

// Loads small JSON files from a temporary folder into structs and checks the values on success, or
// the error text and the untouched struct on failure. Each struct lists its members in Fields(),
// pairing a JSON name with a member pointer and optionally a range, and Assets::Load works from
// that list. The fixture points Assets at the folder, and the tests write a file there before each
// load. Most failure tests run a table of bad inputs against one expected message each.
struct SpotAsset {
  int Count = 0;
  float Depth = 0;
  static constexpr auto Fields() {
    return std::make_tuple(Engine::Field("Count", &SpotAsset::Count),
                           Engine::Field("Depth", &SpotAsset::Depth));
  }
};

struct LevelAsset {
  SpotAsset Spots;
  // A field can be another struct with its own Fields(), so errors inside it carry a dotted path
  // such as Spots.Depth.
  static constexpr auto Fields() { return std::make_tuple(Engine::Field("Spots", &LevelAsset::Spots)); }
};

class AssetsTest : public Engine::Testing::TempDataFolder {
 protected:
  void SetUp() override {
    TempDataFolder::SetUp();
    // Needs the base class's SetUp first, as that provides the folder.
    Engine::Assets::SetFolder(folder);
  }
  void TearDown() override {
    // Assets keeps its folder setting between tests, so it is cleared before the base class takes
    // the folder down.
    Engine::Assets::SetFolder({});
    TempDataFolder::TearDown();
  }
  void Write(const std::string& name, const std::string& text) { WriteFile(folder / name, text); }
};

TEST_F(AssetsTest, CompleteAssetLoads) {
  // A member that no field names is skipped without an error; a missing one is an error, as the
  // next test shows.
  Write("spots.json", R"({"Count": 10, "Depth": 9.5, "Note": "ignored"})");
  SpotAsset asset;
  std::string error;
  ASSERT_TRUE(Engine::Assets::Load("spots.json", asset, &error)) << error;
  EXPECT_EQ(asset.Count, 10);
  EXPECT_FLOAT_EQ(asset.Depth, 9.5f);
}

TEST_F(AssetsTest, FailuresNameTheFileAndTheField) {
  struct Case {
    const char* text;
    // Searched for within the message, which starts with the folder's path. The last case stops
    // after the file name because the rest is the JSON parser's own wording.
    const char* expectedTail;
  };
  const Case cases[] = {
      {R"({"Count": 10})", "spots.json: member 'Depth' is missing"},
      {R"({"Count": "ten", "Depth": 1})", "spots.json: member 'Count' is not an int"},
      {R"([1, 2])", "spots.json: the text is not a JSON object"},
      {R"({"Count": 1,)", "spots.json: "},
  };
  for (const Case& c : cases) {
    Write("spots.json", c.text);
    SpotAsset asset;
    // Set to a value that is neither the default nor in a file. The first case holds a valid Count
    // of 10, so still finding 3 shows that nothing is stored until all fields have passed.
    asset.Count = 3;
    std::string error;
    EXPECT_FALSE(Engine::Assets::Load("spots.json", asset, &error)) << c.text;
    EXPECT_NE(error.find(c.expectedTail), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    EXPECT_EQ(asset.Count, 3) << "untouched on failure";
  }
  Write("level.json", R"({"Spots": {"Count": 2}})");
  LevelAsset level;
  std::string error;
  EXPECT_FALSE(Engine::Assets::Load("level.json", level, &error));
  EXPECT_NE(error.find("level.json: member 'Spots.Depth' is missing"), std::string::npos) << error;

  SpotAsset asset;
  EXPECT_FALSE(Engine::Assets::Load("missing.json", asset, &error));
  EXPECT_NE(error.find("missing.json: cannot be read"), std::string::npos) << error;
  // A name that climbs out of the folder has to be refused.
  EXPECT_FALSE(Engine::Assets::Load("../spots.json", asset, &error));
}

struct RangedAsset {
  int Count = 0;
  float Depth = 0;
  static constexpr auto Fields() {
    // Both bounds belong to the range. They are repeated in the error text, as an int or a number
    // depending on the member's type.
    return std::make_tuple(Engine::Field("Count", &RangedAsset::Count).Within(1, 500),
                           Engine::Field("Depth", &RangedAsset::Depth).Within(0.1f, 1000));
  }
};

TEST_F(AssetsTest, ValuesOutsideTheirRangeNameTheFileTheFieldAndTheRange) {
  struct Case {
    const char* text;
    const char* expectedTail;
  };
  const Case cases[] = {
      {R"({"Count": 0, "Depth": 1})", "spots.json: member 'Count' is 0, not an int from 1 to 500"},
      {R"({"Count": 1, "Depth": 1e9})", "spots.json: member 'Depth' is 1e+09, not a number from 0.1 to 1000"},
      {R"({"Count": 1, "Depth": -0.5})", "spots.json: member 'Depth' is -0.5, not a number from 0.1 to 1000"},
  };
  for (const Case& c : cases) {
    Write("spots.json", c.text);
    RangedAsset asset;
    std::string error;
    EXPECT_FALSE(Engine::Assets::Load("spots.json", asset, &error)) << c.text;
    // Compares the whole message: joining the folder and the tail gives the full file path
    // followed by the error text.
    EXPECT_EQ(error, (folder / c.expectedTail).string());
  }
  // Both values sit exactly on a bound. As a double, 0.1 is slightly less than 0.1f, so comparing
  // the raw double with the float bound would wrongly reject it.
  Write("spots.json", R"({"Count": 500, "Depth": 0.1})");
  RangedAsset asset;
  std::string error;
  EXPECT_TRUE(Engine::Assets::Load("spots.json", asset, &error)) << error;
}

// What once crashed or hung the start: a number beyond the double range, a FIFO, a link to a
// device that reads without end, a huge file, a NUL byte, deep nesting.
TEST_F(AssetsTest, HostileFilesFailWithOneLineNamingTheFile) {
  struct Case {
    const char* name;
    // Creates the bad file at the given path; a function is needed because some cases are links,
    // folders or FIFOs rather than text.
    std::function<void(const std::filesystem::path&)> plant;
    std::string expectedTail;
  };
  // The NUL case passes its length, 25, because a string built from the bare literal would stop at
  // the NUL. Twelve characters come before it, hence offset 12. The large file has 2 * 1024 * 1024
  // = 2097152 bytes, twice the limit of 1048576.
  const Case cases[] = {
      {"1e400", [](const std::filesystem::path& p) { WriteFile(p, R"({"Count": 1e400, "Depth": 1})"); },
       "number overflow parsing '1e400'"},
      {"FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
       "not a regular file but a FIFO"},
      {"directory", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
       "not a regular file but a directory"},
      {"link to /dev/zero", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); },
       "not a regular file but a character device"},
      {"dangling link", [](const std::filesystem::path& p) { std::filesystem::create_symlink("nowhere.json", p); },
       "not a regular file but a link to nothing"},
      {"2 MB", [](const std::filesystem::path& p) { WriteFile(p, std::string(2 * 1024 * 1024, ' ')); },
       "larger than 1048576 bytes"},
      {"NUL", [](const std::filesystem::path& p) { WriteFile(p, std::string("{\"Count\": 1,\0 \"Depth\": 1}", 25)); },
       "the text holds a NUL byte at offset 12"},
      {"deep", [](const std::filesystem::path& p) { WriteFile(p, std::string(100000, '[')); },
       "the text nests arrays and objects deeper than 64 levels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases use the same file name, so the previous one has to go first: mkfifo fails on an
    // existing path, and writing through a leftover link would reach its target.
    Engine::Testing::EmptyFolder(folder);
    c.plant(folder / "spots.json");
    // Set up before the load, since opening a FIFO that has no writer can block forever. The check
    // on Unblocked() below makes sure that the load returned by itself and not through this
    // helper.
    const Engine::Testing::FifoUnblocker unblocker(folder / "spots.json");
    SpotAsset asset;
    asset.Count = 3;
    std::string error;
    EXPECT_FALSE(Engine::Assets::Load("spots.json", asset, &error));
    EXPECT_FALSE(unblocker.Unblocked());
    EXPECT_EQ(error, (folder / "spots.json").string() + ": " + c.expectedTail);
    // The first case has a number too large for a double in Count itself, so neither an infinity
    // nor a partial result may be stored.
    EXPECT_EQ(asset.Count, 3);
  }
}

}  // namespace
