#pragma once

// The folder that holds everything the game keeps between runs (save files, preferences), and
// the two file operations the stores share: atomic replacement and moving a damaged file aside.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct DataFolder {
  // Uses `folder` (the command line's --data-dir) from now on; a relative folder is taken
  // relative to the current working directory at this call. An empty path is the same as Reset().
  static void Set(std::filesystem::path folder);
  // Forgets the folder given to Set.
  static void Reset();

  // The data folder: the one given to Set; else $XDG_DATA_HOME/delvon when XDG_DATA_HOME is
  // set to an absolute path (an empty or relative value is ignored, as the XDG rules say);
  // else $HOME/.local/share/delvon (the account's home when HOME is unset). Resolved on every
  // call, so stores notice when it changes, and created with its parents when missing; a
  // folder that cannot be created logs one error line and is returned all the same.
  static std::filesystem::path Path();

  // Replaces `file` with `text` atomically: writes "<file>.tmp", flushes it to the disk,
  // renames it over `file`, then flushes the folder. On failure logs one error line naming the
  // file, removes the temporary file, leaves `file` as it was and returns false.
  static bool WriteAtomically(const std::filesystem::path& file, std::string_view text);
  // How many WriteAtomically calls of this process have failed, so a run without a player to
  // read the log (headless play, tools) can end with a failure status.
  static int FailedWrites();

  // Renames `file` to "<file>.damaged-YYYYMMDD-HHMMSS" (time of WallClock::Now()), adding "-2",
  // "-3"... when that name is taken, so nothing is ever overwritten or deleted. Returns the new
  // path, or nullopt when the rename failed (the reason in `error`). Logs nothing: the caller
  // writes the one line that says what was damaged.
  static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string* error = nullptr);
};

}  // namespace Engine
