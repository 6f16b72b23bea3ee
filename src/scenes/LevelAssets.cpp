#include "scenes/LevelAssets.h"

#include "engine/core/Log.h"
#include "engine/io/Assets.h"

namespace Delvon::Scenes {
namespace {

LevelAsset& Stored() {
  static LevelAsset asset;
  return asset;
}

// What the file held when it was read last, good or bad, so that a level start re-reads
// values only when the designer has saved something new.
struct SeenFile {
  bool watching = false;
  std::optional<std::string> text;  // empty when the file could not be read
  std::string problem;              // why it was refused; empty when its values are in use
};

SeenFile& Seen() {
  static SeenFile seen;
  return seen;
}

// "level.json: member ..." out of "/the/assets/folder/level.json: member ...": the screen has
// room for the file's name, not its folder.
std::string WithoutFolder(const std::string& error) {
  const std::string name = std::string(LevelAssets::FileName) + ": ";
  const size_t at = error.find(name);
  return at == std::string::npos ? error : error.substr(at);
}

}  // namespace

bool LevelAssets::Load(std::string* error) {
  std::optional<std::string> text = Engine::Assets::ReadText(FileName, error);
  LevelAsset loaded;
  if (!text || !Engine::Assets::Parse(FileName, *text, loaded, error)) return false;
  Stored() = loaded;
  Seen().text = std::move(text);
  Seen().problem.clear();
  return true;
}

const LevelAsset& LevelAssets::Current() { return Stored(); }
void LevelAssets::Set(const LevelAsset& asset) { Stored() = asset; }

void LevelAssets::WatchFile(bool watch) { Seen().watching = watch; }

LevelAssets::Refresh LevelAssets::RefreshFromFile(std::string* problem) {
  SeenFile& seen = Seen();
  if (!seen.watching) return Refresh::Unchanged;
  std::string error;
  std::optional<std::string> text = Engine::Assets::ReadText(FileName, &error);
  const bool sameAsLast = text ? seen.text == text : !seen.text && seen.problem == WithoutFolder(error);
  if (!sameAsLast) {
    LevelAsset loaded;
    if (text && Engine::Assets::Parse(FileName, *text, loaded, &error)) {
      Stored() = loaded;
      seen.problem.clear();
      Engine::Log::Info("{0} read again: its values are in use from this level",
                        (Engine::Assets::Folder() / FileName).string());
    } else {
      seen.problem = WithoutFolder(error);
      Engine::Log::Error("{0}; the last good values stay in use", error);
    }
    seen.text = std::move(text);
    if (seen.problem.empty()) return Refresh::Reloaded;
  }
  if (seen.problem.empty()) return Refresh::Unchanged;
  if (problem) *problem = seen.problem;
  return Refresh::Refused;
}

}  // namespace Delvon::Scenes
