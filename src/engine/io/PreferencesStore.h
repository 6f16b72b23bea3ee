#pragma once

// The preferences store: string values by key, all kept in one JSON object file
// "preferences.json" in the data folder.
//
// - The file is read on first use, and again when the data folder has changed since (changes
//   not flushed to the old folder are dropped).
// - Changes live in memory until Flush(), which writes the whole file atomically (and only
//   when something changed since the last read or flush).
// - A missing file is an empty store. Anything else at the path that is not a valid file is
//   damaged and moved aside like a damaged save file (see SaveStore.h: not a regular file, too
//   large, unreadable, empty, a NUL byte, text that does not parse, not an object, or a value
//   that is not a string); one error line names it, and the store starts empty.
// - The file is read with ReadRegularFile, so a FIFO or device at its path never blocks or
//   floods the read; leftover temporary files of an interrupted flush are removed on read.

#include <string>
#include <string_view>

namespace Engine {

struct PreferencesStore {
  // The value of `key`; a missing key reads as empty text.
  static std::string GetString(std::string_view key);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);

  // Writes pending changes to disk; false (logged) when the write failed, and the changes stay
  // pending for the next flush.
  static bool Flush();
  // Drops unflushed changes; the file is read again on next use.
  static void Reload();
};

}  // namespace Engine
