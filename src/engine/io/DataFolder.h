#pragma once

// The folder that holds everything the game keeps between runs (save files, preferences), and
// the two file operations the stores share: atomic replacement and moving a damaged file aside.

#include <filesystem>
#include <functional>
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

  // Replaces `file` with `text` atomically: removes the file's leftover temporary files (see
  // RemoveLeftovers), writes a new temporary file "<file>.tmp-XXXXXX" (a fresh random name,
  // created with O_CREAT | O_EXCL | O_NOFOLLOW, so nothing already at that name, a link least
  // of all, is ever followed or reused), flushes it to the disk, renames it over `file` (a link
  // at `file` is replaced, never followed), then flushes the folder. On failure logs one error
  // line naming the file, removes the temporary file it made, leaves `file` as it was and
  // returns false.
  static bool WriteAtomically(const std::filesystem::path& file, std::string_view text);
  // How many WriteAtomically calls of this process have failed, so a run without a player to
  // read the log (headless play, tools) can end with a failure status.
  static int FailedWrites();

  // A platform's storage sync (a browser keeps the folder in memory and persists it on request):
  // the hook runs once at the end of every frame in which a write succeeded, and after the
  // writes of the app's quit; never inside a write. One hook at a time; null removes it.
  static void SetWriteHook(std::function<void()> hook);
  // The runtime's side: runs the hook when something was written since it last ran.
  static void RunWriteHook();

  // Removes the temporary files an interrupted WriteAtomically of `file` left behind:
  // "<file>.tmp-XXXXXX" (XXXXXX six letters or digits) and "<file>.tmp" (the name earlier
  // versions used). Only regular files and links are removed (a link itself, never what it
  // points to); anything else at those names stays. Logs nothing.
  static void RemoveLeftovers(const std::filesystem::path& file);

  // Tests only: where the XXXXXX of temporary names come from (six letters or digits each
  // call); an empty function restores the random source.
  static void SetTemporarySuffixSource(std::function<std::string()> source);

  // Renames `file` to "<file>.damaged-YYYYMMDD-HHMMSS" (time of WallClock::Now()), adding "-2",
  // "-3"... when that name is taken, so nothing is ever overwritten or deleted. Whatever is at
  // `file` is moved: a directory or FIFO as it is, a link as the link itself (never its
  // target). Returns the new path, or nullopt when the rename failed (the reason in `error`).
  // Logs nothing: the caller writes the one line that says what was damaged.
  static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string* error = nullptr);
};

}  // namespace Engine
