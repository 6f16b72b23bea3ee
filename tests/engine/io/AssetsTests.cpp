// Data assets must be complete and well typed; failures name the file and the field.
#include <gtest/gtest.h>

#include <string>

#include "engine/io/Assets.h"
#include "engine/io/TempDataFolder.h"

namespace {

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
  static constexpr auto Fields() { return std::make_tuple(Engine::Field("Spots", &LevelAsset::Spots)); }
};

class AssetsTest : public Engine::Testing::TempDataFolder {
 protected:
  void SetUp() override {
    TempDataFolder::SetUp();
    Engine::Assets::SetFolder(folder);
  }
  void TearDown() override {
    Engine::Assets::SetFolder({});
    TempDataFolder::TearDown();
  }
  void Write(const std::string& name, const std::string& text) { WriteFile(folder / name, text); }
};

TEST_F(AssetsTest, CompleteAssetLoads) {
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
  EXPECT_FALSE(Engine::Assets::Load("../spots.json", asset, &error));
}

}  // namespace
