#pragma once

// The save store: records by key, one JSON file "<key>.json" per key in the data folder.
//
// - Save replaces the file atomically (see DataFolder::WriteAtomically); on failure it logs one
//   error line, keeps the old file and returns false.
// - Load of a missing key gives the default record. A file that does not parse, is not a JSON
//   object, or has a member of the wrong type is damaged: it is moved aside (never deleted, see
//   DataFolder::MoveAside), one error line names it, and the default record is returned.
//   Members missing from the file keep the default's values; unknown members are ignored.
// - A leftover "<key>.json.tmp" from an interrupted save is never read: Exists and Load look
//   only at "<key>.json", and the next Save replaces the leftover.
// - A key becomes a file name, so it must be non-empty, made of letters, digits, '_', '-' and
//   '.', and must not start with '.'. Any other key logs one error line and counts as missing
//   (Exists false, Load gives the default) or failed (Save and Delete return false).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/Json.h"

namespace Engine {

struct SaveStore {
  static bool Exists(std::string_view key);

  template <Record T>
  static T Load(std::string_view key, T defaultRecord) {
    std::optional<std::string> text = ReadText(key);
    if (!text) {
      return defaultRecord;
    }
    T record = defaultRecord;
    std::string error;
    if (Json::IsBlank(*text)) {
      error = "the file is empty";
    } else if (Json::FromJsonOverwrite(*text, record, &error)) {
      return record;
    }
    ReportDamaged(key, error);
    return defaultRecord;
  }

  template <Record T>
  static bool Save(std::string_view key, const T& record) {
    return WriteText(key, Json::ToJson(record, true) + "\n");
  }

  // Removes the key's file (and any leftover temporary file); true when a file was removed.
  static bool Delete(std::string_view key);

  // "<data folder>/<key>.json"; an empty path for an invalid key.
  static std::filesystem::path PathFor(std::string_view key);

  // The file work behind the templates.
  // The text of the key's file; nullopt when the key is invalid, the file is missing, or it
  // cannot be read (logged).
  static std::optional<std::string> ReadText(std::string_view key);
  // Atomically replaces the key's file with `text`.
  static bool WriteText(std::string_view key, std::string_view text);
  // Moves the key's damaged file aside and logs the one error line naming it and `reason`.
  static void ReportDamaged(std::string_view key, std::string_view reason);

  static bool IsValidKey(std::string_view key);
};

}  // namespace Engine
