#pragma once
// The level an island level plays: the level asset's values grown along its Growth section
// (island size, spot count and depth, treasure) and the island's own seed. Island level 0 plays
// the asset's values as they are; every island cleared adds each value's step, up to its
// ceiling. Width and height stay within the asset's ranges, so every grown level is one the
// asset could have asked for.
#include <cstdint>

#include "scenes/LevelAssets.h"

namespace Delvon::Scenes {

// `start` plus `perIsland` for each of `islandLevel` islands, but never past `upTo`; `start`
// itself when the ceiling lies below it, the step is 0 or the level is 0 or less.
double Grown(double start, float perIsland, double upTo, int islandLevel);

// `asset` as played at `islandLevel` by the player whose island value is `playerSeed`: the grown
// values in place of the asset's, and in Island.Seed the island's seed
// (GameData::IslandSeed::Mix of the player's value, the asset's Island.Seed and the level).
LevelAsset IslandLevelAsset(const LevelAsset& asset, int islandLevel, std::uint32_t playerSeed);

// The next level to build: LevelAssets::Current() at the player's island level.
LevelAsset CurrentIslandLevelAsset();

}  // namespace Delvon::Scenes
