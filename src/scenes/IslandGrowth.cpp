#include "scenes/IslandGrowth.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "game/state/DiggingLevelProgress.h"
#include "game/state/IslandSeed.h"

namespace Delvon::Scenes {
namespace {

// The decimal a designer wrote for a float (0.7, not 0.699999988), so ten steps of 0.7 make 7.
double Decimal(float value) {
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  double decimal = value;
  if (error == std::errc{}) std::from_chars(text, end, decimal);
  return decimal;
}

// The whole part of a grown count or coin total; the slack forgives the last bit of a product
// of decimals that should be whole.
int WholePart(double value) { return static_cast<int>(std::floor(value + std::abs(value) * 1e-12)); }

int GrownWhole(int start, float perIsland, int upTo, int islandLevel) {
  return WholePart(Grown(start, perIsland, upTo, islandLevel));
}

}  // namespace

double Grown(double start, float perIsland, double upTo, int islandLevel) {
  if (islandLevel <= 0 || perIsland <= 0 || upTo <= start) return start;
  return std::min(start + Decimal(perIsland) * islandLevel, upTo);
}

LevelAsset IslandLevelAsset(const LevelAsset& asset, int islandLevel, std::uint32_t playerSeed) {
  LevelAsset level = asset;
  const GrowthAsset& growth = asset.Growth;
  level.Island.Width = GrownWhole(asset.Island.Width, growth.SizePerIsland, growth.SizeUpTo, islandLevel);
  level.Island.Height = GrownWhole(asset.Island.Height, growth.SizePerIsland, growth.SizeUpTo, islandLevel);
  level.Spots.MaxSpots = GrownWhole(asset.Spots.MaxSpots, growth.SpotsPerIsland, growth.SpotsUpTo, islandLevel);
  level.Spots.Depth = static_cast<float>(Grown(asset.Spots.Depth, growth.DepthPerIsland, growth.DepthUpTo, islandLevel));
  level.Treasure.TotalValue =
      GrownWhole(asset.Treasure.TotalValue, growth.TreasurePerIsland, growth.TreasureUpTo, islandLevel);
  level.Island.Seed = static_cast<int>(
      GameData::IslandSeed::Mix(playerSeed, static_cast<std::uint32_t>(asset.Island.Seed), islandLevel));
  return level;
}

LevelAsset CurrentIslandLevelAsset() {
  return IslandLevelAsset(LevelAssets::Current(), Digging::DiggingLevelProgress::CurrentDiggingLevel(),
                          GameData::IslandSeed::PlayerSeed());
}

}  // namespace Delvon::Scenes
