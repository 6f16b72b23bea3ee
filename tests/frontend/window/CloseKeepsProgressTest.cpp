// A window run that digs out its island and then closes keeps what it earned: the real program,
// a one-spot level, the autopilot, and the records read back from the data folder afterwards.
// The window never loses focus here, so only the quit path can have saved them. The picture is
// not looked at, so the window is small: the software renderer's fill is most of a frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "WindowTesting.h"

namespace {

nlohmann::json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return nullptr;
  return nlohmann::json::parse(in, nullptr, false);
}

TEST(CloseKeepsProgress, AnIslandDugOutInTheWindowIsStillWonAfterClosingIt) {
  DELVON_REQUIRE_DISPLAY();
  const auto folder = WindowTesting::TempFolder("close-keeps-progress");
  // The shipped assets with one shallow spot near the start: dug out within a few seconds (the
  // autopilot finishes it after about 80 frames; the run gives it twice that).
  const auto assets = folder / "assets";
  std::filesystem::copy(DELVON_SOURCE_ASSETS, assets, std::filesystem::copy_options::recursive);
  nlohmann::json level = ReadJson(assets / "level.json");
  ASSERT_TRUE(level.is_object());
  level["Spots"]["MaxSpots"] = 1;
  level["Spots"]["Depth"] = 0.5;
  level["Spots"]["StartExclusion"] = 2.5;
  level["Growth"]["SpotsPerIsland"] = 0;  // one spot at island 4 too
  std::ofstream(assets / "level.json") << level.dump();
  const auto data = folder / "data";
  std::filesystem::create_directories(data);
  std::ofstream(data / "DiggingLevelSave.json") << R"({"Level": 4, "Power": 6, "PowerLevel": 1, "PowerLevelCost": 300})";

  const std::string command = "DELVON_ASSETS='" + assets.string() + "' '" + DELVON_EXECUTABLE +
                              "' --data-dir '" + data.string() + "' play --screenshot '" +
                              (folder / "shot.png").string() +
                              "' --size 320x200 --frames 160 --autopilot --seed 1 --clock 2026-06-01T10:00:00";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  const nlohmann::json digging = ReadJson(data / "DiggingLevelSave.json");
  ASSERT_TRUE(digging.is_object()) << "no digging record after closing";
  EXPECT_GE(digging["Level"].get<int>(), 5) << "the islands dug out in the window";
  EXPECT_EQ(digging["Power"], 6.0);
  EXPECT_EQ(digging["PowerLevel"], 1);
  const nlohmann::json coins = ReadJson(data / "CoinsSave.json");
  ASSERT_TRUE(coins.is_object());
  EXPECT_GT(coins["CoinCount"], 0);
  EXPECT_TRUE(std::filesystem::exists(data / "EnergyLevelSave.json"));
  EXPECT_TRUE(std::filesystem::exists(data / "OfflineRewardSave.json"));
}

}  // namespace
