#include "engine/io/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/TempDataFolder.h"

namespace {

using Engine::DataFolder;

// Each case sets the environment itself; gtest runs every case in its own process.
class DataFolderTest : public Engine::Testing::TempDataFolder {
 protected:
  void SetUp() override {
    TempDataFolder::SetUp();
    DataFolder::Reset();
  }
};

TEST_F(DataFolderTest, ResolutionOrder) {
  struct Case {
    const char* name;
    std::optional<std::string> set;   // given to DataFolder::Set
    std::optional<std::string> xdg;   // XDG_DATA_HOME, nullopt = unset
    std::string expected;             // below the temp folder
  };
  const std::string root = folder.string();
  const Case cases[] = {
      {"--data-dir wins", root + "/given", root + "/xdg", "given"},
      {"XDG_DATA_HOME next", std::nullopt, root + "/xdg", "xdg/delvon"},
      {"empty XDG_DATA_HOME ignored", std::nullopt, "", "home/.local/share/delvon"},
      {"relative XDG_DATA_HOME ignored", std::nullopt, "relative/data", "home/.local/share/delvon"},
      {"no XDG_DATA_HOME", std::nullopt, std::nullopt, "home/.local/share/delvon"},
  };
  setenv("HOME", (root + "/home").c_str(), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.set) {
      DataFolder::Set(*c.set);
    } else {
      DataFolder::Reset();
    }
    if (c.xdg) {
      setenv("XDG_DATA_HOME", c.xdg->c_str(), 1);
    } else {
      unsetenv("XDG_DATA_HOME");
    }
    const std::filesystem::path expected = folder / c.expected;
    EXPECT_EQ(DataFolder::Path(), expected);
    EXPECT_TRUE(std::filesystem::is_directory(expected));
  }
}

TEST_F(DataFolderTest, RelativeFolderIsFixedWhenSet) {
  const std::filesystem::path start = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  DataFolder::Set("saves");
  std::filesystem::current_path(start);
  EXPECT_EQ(DataFolder::Path(), folder / "saves");
  EXPECT_TRUE(std::filesystem::is_directory(folder / "saves"));
}

TEST_F(DataFolderTest, FolderThatCannotBeCreatedIsReportedOnce) {
  WriteFile(folder / "blocked", "a file, not a folder");
  DataFolder::Set(folder / "blocked" / "delvon");
  Engine::LogCapture capture;
  EXPECT_EQ(DataFolder::Path(), folder / "blocked" / "delvon");
  EXPECT_EQ(DataFolder::Path(), folder / "blocked" / "delvon");
  const auto errors = capture.Texts(Engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find((folder / "blocked" / "delvon").string()), std::string::npos) << errors[0];
}

}  // namespace
