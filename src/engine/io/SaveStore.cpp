/*
 * Maps keys to files in the data folder and does the disk work for the Load and Save templates.
 * Operations on a key first pass through FileFor(), so an invalid key is logged and stops there,
 * before the disk is touched. ReadText() hands files it cannot read to ReportDamaged(), and Load
 * calls the same method when the text is blank or does not fit the record, so both kinds of damage
 * end in one place.
 */
#include "engine/io/SaveStore.h"

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/RegularFile.h"

namespace Engine {

namespace {

// The file of a valid key; an invalid key is logged and has no file.
std::optional<std::filesystem::path> FileFor(std::string_view key) {
  if (!SaveStore::IsValidKey(key)) {
    Log::Error("Save key \"{0}\" is not a valid file name; ignored", std::string(key));
    return std::nullopt;
  }
  // The suffix is appended rather than set as an extension, so "level.1" becomes "level.1.json"
  // and not "level.json".
  return DataFolder::Path() / (std::string(key) + ".json");
}

}  // namespace

bool SaveStore::IsValidKey(std::string_view key) {
  // Refusing a leading dot also rules out "." and "..".
  if (key.empty() || key.front() == '.') {
    return false;
  }
  for (char c : key) {
    // Explicit ranges keep the answer independent of the locale. Path separators and non-ASCII
    // bytes fall outside them, so a valid key names an entry directly in the data folder.
    const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letterOrDigit && c != '_' && c != '-' && c != '.') {
      return false;
    }
  }
  return true;
}

std::filesystem::path SaveStore::PathFor(std::string_view key) { return FileFor(key).value_or(std::filesystem::path()); }

bool SaveStore::Exists(std::string_view key) {
  std::optional<std::filesystem::path> file = FileFor(key);
  struct stat status {};
  // lstat looks at the link itself, so a link to nothing still counts as existing; stat would fail
  // on it.
  return file && ::lstat(file->c_str(), &status) == 0;
}

std::optional<std::string> SaveStore::ReadText(std::string_view key) {
  std::optional<std::filesystem::path> file = FileFor(key);
  if (!file) {
    return std::nullopt;
  }
  DataFolder::RemoveLeftovers(*file);
  FileText read = ReadRegularFile(*file, MaxDataFileBytes);
  switch (read.status) {
    case FileStatus::Read:
      return std::move(read.text);
    case FileStatus::Missing:
      // A key that was never saved is a normal case, so nothing is logged.
      return std::nullopt;
    case FileStatus::NotRegular:
    case FileStatus::TooLarge:
    case FileStatus::ReadError:
      // Even an unreadable file is moved aside: left in place, the next save would replace it.
      ReportDamaged(key, read.reason);
      return std::nullopt;
  }
  // The cases above all return; this line only covers a status outside the enumerators.
  return std::nullopt;
}

bool SaveStore::WriteText(std::string_view key, std::string_view text) {
  std::optional<std::filesystem::path> file = FileFor(key);
  return file && DataFolder::WriteAtomically(*file, text);
}

void SaveStore::ReportDamaged(std::string_view key, std::string_view reason) {
  std::optional<std::filesystem::path> file = FileFor(key);
  if (!file) {
    return;
  }
  std::string moveError;
  if (std::optional<std::filesystem::path> aside = DataFolder::MoveAside(*file, &moveError)) {
    Log::Error("Save file {0} is damaged ({1}); moved aside to {2}, defaults in use", file->string(),
               std::string(reason), aside->string());
  } else {
    Log::Error("Save file {0} is damaged ({1}) and could not be moved aside ({2}); defaults in use", file->string(),
               std::string(reason), moveError);
  }
}

bool SaveStore::Delete(std::string_view key) {
  std::optional<std::filesystem::path> file = FileFor(key);
  if (!file) {
    return false;
  }
  DataFolder::RemoveLeftovers(*file);
  // unlink removes a link itself, never its target.
  if (::unlink(file->c_str()) == 0) {
    return true;
  }
  // Having nothing to delete gives false without a log line. Other failures, such as a directory
  // at the path, which unlink refuses, are logged below.
  if (errno == ENOENT) {
    return false;
  }
  Log::Error("Could not delete {0} ({1})", file->string(), std::strerror(errno));
  return false;
}

}  // namespace Engine
