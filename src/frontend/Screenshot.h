#pragma once
// Pictures of the window: reading back the frame just drawn and writing it as a PNG.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine::Frontend {

// An RGBA picture, rows from the top.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

// Reverses the row order of a packed picture in place (GL reads rows from the bottom up).
void FlipRows(std::vector<uint8_t>& pixels, int width, int height, int channels);

// Reads the default framebuffer's back buffer (what was just drawn, before it is presented).
Picture ReadFramebuffer(int width, int height);

// Writes the picture as a PNG, making the file's missing folders first; logs one error line
// naming the file and the reason, and returns false, when it is empty or not written whole
// (see WritePngFile).
bool WritePng(const std::filesystem::path& file, const Picture& picture);

// Encodes `width` x `height` packed pixels of `channels` bytes (3: RGB, 4: RGBA), rows from the
// top, as a PNG in memory and writes it to `file`. A regular file (or a new one) is replaced
// only once the whole picture is on the disk: it is written to a temporary file of a unique
// name beside it, flushed, closed and renamed over it (through a symbolic link, over the file
// the link names, so the link stays); a new file gets the permissions the umask leaves of
// rw-rw-rw-, a replaced one keeps its own. Anything else (a device such as /dev/full, a pipe)
// is written directly. Every write, the flush and the close are checked: on failure returns
// false with the reason in `error` (e.g. "No space left on device"), the old file as it was and
// no temporary file left.
bool WritePngFile(const std::filesystem::path& file, int width, int height, int channels,
                  const uint8_t* pixels, std::string& error);

}  // namespace Engine::Frontend
