#include "engine/io/SaveStore.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"

namespace Engine {

namespace {

// The file of a valid key; an invalid key is logged and has no file.
std::optional<std::filesystem::path> FileFor(std::string_view key) {
  if (!SaveStore::IsValidKey(key)) {
    Log::Error("Save key \"{0}\" is not a valid file name; ignored", std::string(key));
    return std::nullopt;
  }
  return DataFolder::Path() / (std::string(key) + ".json");
}

}  // namespace

bool SaveStore::IsValidKey(std::string_view key) {
  if (key.empty() || key.front() == '.') {
    return false;
  }
  for (char c : key) {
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
  std::error_code error;
  return file && std::filesystem::is_regular_file(*file, error);
}

std::optional<std::string> SaveStore::ReadText(std::string_view key) {
  std::optional<std::filesystem::path> file = FileFor(key);
  std::error_code error;
  if (!file || !std::filesystem::is_regular_file(*file, error)) {
    return std::nullopt;
  }
  std::ifstream stream(*file, std::ios::binary);
  std::string text;
  if (stream) {
    text.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
  }
  if (!stream.is_open() || stream.bad()) {
    // Unreadable is not damaged: the file stays where it is for a later run to try again.
    Log::Error("Save file {0} could not be read ({1}); defaults in use", file->string(), std::strerror(errno));
    return std::nullopt;
  }
  return text;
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
  std::filesystem::path temporary = *file;
  temporary += ".tmp";
  std::error_code error;
  std::filesystem::remove(temporary, error);
  bool removed = std::filesystem::remove(*file, error);
  if (error) {
    Log::Error("Could not delete {0} ({1})", file->string(), error.message());
    return false;
  }
  return removed;
}

}  // namespace Engine
