/*
 * Gives each derived test its own directory and routes the static DataFolder to it for the length
 * of the test. SetUp creates the directory and then sets it. TearDown undoes this in reverse, so
 * DataFolder no longer points there when the directory is removed.
 */
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "engine/io/DataFolder.h"

namespace Engine::Testing {

// A fresh, empty data folder for one test, removed afterwards.
class TempDataFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = DelvonTesting::MakeTempFolder("delvon-io");
    // A failed assertion returns from SetUp here, so an empty path never reaches DataFolder.
    ASSERT_FALSE(folder.empty());
    DataFolder::Set(folder);
  }

  void TearDown() override {
    DataFolder::Reset();
    DelvonTesting::RemoveFolder(folder);
  }

  static void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
  }

  static std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
  }

  // The names of the files in the folder, sorted.
  std::vector<std::string> FileNames() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      names.push_back(entry.path().filename().string());
    }
    // directory_iterator gives no fixed order, so sorting makes the list comparable.
    std::sort(names.begin(), names.end());
    return names;
  }

  std::filesystem::path folder;
};

}  // namespace Engine::Testing
