/*
 * Finds the assets folder and reads whole text files from it, which Assets::Load then parses. The
 * folder is worked out afresh on each call, so SetFolder affects the next read. Failures go back
 * to the caller as one line built by Describe.
 */
#include "engine/io/Assets.h"

#include <cstdlib>

#include "engine/io/RegularFile.h"

namespace Engine {
namespace {

// Built on first use, so it is ready even for a call made during static initialization.
std::filesystem::path& Override() {
  static std::filesystem::path folder;
  return folder;
}

}  // namespace

std::filesystem::path Assets::Folder() {
  if (!Override().empty()) return Override();
  if (const char* env = std::getenv("DELVON_ASSETS"); env && *env) return env;
#ifdef DELVON_SOURCE_ASSETS
  return DELVON_SOURCE_ASSETS;
#else
  return "assets";
#endif
}

void Assets::SetFolder(std::filesystem::path folder) { Override() = std::move(folder); }

std::string Assets::Describe(std::string_view fileName, std::string_view problem) {
  return (Folder() / std::string(fileName)).string() + ": " + std::string(problem);
}

std::optional<std::string> Assets::ReadText(std::string_view fileName, std::string* error) {
  // Asset names come from the game's own code; a name that climbs out of the folder is a bug.
  const std::filesystem::path name(fileName);
  // Two dots anywhere are refused, so "a..b.json" fails as "../a.json" does. An absolute name
  // would make Folder() / name drop the folder.
  if (name.empty() || name.is_absolute() || name.string().find("..") != std::string::npos) {
    if (error) *error = Describe(fileName, "not a file name inside the assets folder");
    return std::nullopt;
  }
  FileText read = ReadRegularFile(Folder() / name, MaxDataFileBytes);
  switch (read.status) {
    case FileStatus::Read:
      return std::move(read.text);
    case FileStatus::Missing:
      if (error) *error = Describe(fileName, "cannot be read: no such file");
      return std::nullopt;
    // These leave the switch to report read.reason.
    case FileStatus::NotRegular:
    case FileStatus::TooLarge:
    case FileStatus::ReadError:
      break;
  }
  if (error) *error = Describe(fileName, read.reason);
  return std::nullopt;
}

}  // namespace Engine
