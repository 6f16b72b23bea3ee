#pragma once

// The one safe way the engine reads a file it did not write this run (save files, preferences,
// data assets): only a regular file, only up to a size, never blocking, never throwing.
//
//   Engine::FileText read = Engine::ReadRegularFile(path, Engine::MaxDataFileBytes);
//   if (read.status == Engine::FileStatus::Read) use(read.text); else report(read.reason);
//
// - A link at `file` is followed (fstat of the opened file decides what it is), so a link to a
//   special file is refused like the special file itself; a link to nothing is "a link to
//   nothing", not missing.
// - The file is opened with O_NONBLOCK, so a FIFO cannot block the open, and only when it is a
//   regular file (checked before opening, so a device is not even opened, and again with fstat
//   on the open descriptor, which is what counts) is it read, with read(2) until its end.
// - Reading stops after `maxBytes` + 1 bytes, so a file that grows, or a /proc file that
//   claims size 0, cannot make it read without end.

#include <cstddef>
#include <filesystem>
#include <string>

namespace Engine {

// The size cap of every file of the data folder and the assets folder (records, preferences,
// level assets are a few hundred bytes; this is far above any of them and far below what
// parsing could not hold in memory).
inline constexpr std::size_t MaxDataFileBytes = 1024 * 1024;

enum class FileStatus {
  Read,        // `text` holds the whole file
  Missing,     // nothing at the path (not even a link)
  NotRegular,  // a directory, FIFO, device, socket, a link to one of those, or a link to nothing
  TooLarge,    // more than maxBytes
  ReadError,   // open, fstat or read failed (permissions, I/O error, a link loop...)
};

struct FileText {
  FileStatus status = FileStatus::Missing;
  std::string text;    // Read: the file's bytes
  // Otherwise why, for a log line: "missing", "not a regular file but a FIFO" (a directory, a
  // character device, a link to nothing...), "larger than 1048576 bytes", "cannot be read:
  // Input/output error".
  std::string reason;
};

// Reads `file` as described above. Never throws (an allocation failure is a ReadError).
FileText ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes);

}  // namespace Engine
