#pragma once

// The save store: records by key, one JSON file "<key>.json" per key in the data folder.
//
// - Save replaces the file atomically (see DataFolder::WriteAtomically); on failure it logs one
//   error line, keeps the old file and returns false.
// - Load of a missing key gives the default record, quietly. Anything else at the key's path
//   that does not hold a valid record is damaged: it is moved aside (never deleted, see
//   DataFolder::MoveAside), one error line names it and why, and the default record is
//   returned. Damaged is: not a regular file (a directory, FIFO, device, socket, a link to one
//   of those or to nothing), larger than MaxDataFileBytes, unreadable (an I/O error, no
//   permission), empty, a NUL byte anywhere, text that does not parse (see Json::Parse: also
//   numbers beyond the double range and nesting deeper than Json::MaxDepth), not a JSON
//   object, or a member of the wrong type or outside the range its field declares. Members
//   missing from the file keep the default's values; unknown members are ignored.
// - Files are read with ReadRegularFile: a FIFO or device at the path never blocks or floods
//   the read.
// - Leftover temporary files of an interrupted save ("<key>.json.tmp-XXXXXX", and
//   "<key>.json.tmp" of earlier versions) are never read; Load and Save remove them (see
//   DataFolder::RemoveLeftovers).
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
  // Whether anything is at the key's path: a file, or something else Load will report as
  // damaged (a directory, a FIFO, a link, even a link to nothing).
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

  // Removes the key's file (a link there is removed itself) and its leftover temporary files;
  // true when the key's file was removed.
  static bool Delete(std::string_view key);

  // "<data folder>/<key>.json"; an empty path for an invalid key.
  static std::filesystem::path PathFor(std::string_view key);

  // The file work behind the templates.
  // The text of the key's file (its leftover temporary files removed first); nullopt when the
  // key is invalid (logged), nothing is at its path, or what is there cannot be read as a
  // record file (damaged: moved aside and logged, see above).
  static std::optional<std::string> ReadText(std::string_view key);
  // Atomically replaces the key's file with `text`.
  static bool WriteText(std::string_view key, std::string_view text);
  // Moves the key's damaged file aside and logs the one error line naming it and `reason`.
  static void ReportDamaged(std::string_view key, std::string_view reason);

  static bool IsValidKey(std::string_view key);
};

}  // namespace Engine
