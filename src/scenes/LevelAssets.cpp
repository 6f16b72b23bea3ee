/*
 * Holds the level asset in one function-local static, created with the struct defaults on first
 * use and replaced whole by Load or Set.
 */
#include "scenes/LevelAssets.h"

#include "engine/io/Assets.h"

namespace Delvon::Scenes {
namespace {

LevelAsset& Stored() {
  static LevelAsset asset;
  return asset;
}

}  // namespace

bool LevelAssets::Load(std::string* error) {
  LevelAsset loaded;
  if (!Engine::Assets::Load(FileName, loaded, error)) return false;
  Stored() = loaded;
  return true;
}

const LevelAsset& LevelAssets::Current() { return Stored(); }
void LevelAssets::Set(const LevelAsset& asset) { Stored() = asset; }

}  // namespace Delvon::Scenes
