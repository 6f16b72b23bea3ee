#include "frontend/Screenshot.h"

#include <fcntl.h>
#include <stb_image_write.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"
#include "frontend/Gl.h"

namespace Engine::Frontend {
namespace {

namespace fs = std::filesystem;

std::string Reason(int error) { return std::system_category().message(error); }

// write(2) until every byte is out; false with errno set otherwise.
bool WriteAll(int fd, const uint8_t* bytes, size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

// Where stb hands over the encoded PNG (once, whole).
struct Sink {
  int fd = -1;
  bool called = false;
  int error = 0;
};

void WriteEncoded(void* context, void* data, int size) {
  Sink& sink = *static_cast<Sink*>(context);
  sink.called = true;
  if (sink.error == 0 && !WriteAll(sink.fd, static_cast<const uint8_t*>(data), static_cast<size_t>(size))) {
    sink.error = errno;
  }
}

// Encodes into `fd`; false with the reason in `error`.
bool Encode(int fd, int width, int height, int channels, const uint8_t* pixels, std::string& error) {
  // The game's pictures are mostly flat areas of colour: rows left unfiltered compress a little
  // smaller than with stb's choice of filter per row, and the encoding takes a quarter of the
  // time (a 1280x720 frame about 35 ms instead of 135). Set once: the settings are stb's globals.
  static const bool fastSettings = [] {
    stbi_write_force_png_filter = 0;
    stbi_write_png_compression_level = 5;  // stb's fastest
    return true;
  }();
  (void)fastSettings;
  Sink sink{fd};
  const int encoded = stbi_write_png_to_func(WriteEncoded, &sink, width, height, channels, pixels,
                                             width * channels);
  if (!encoded || !sink.called) {
    error = "out of memory while encoding the picture";
    return false;
  }
  if (sink.error != 0) {
    error = Reason(sink.error);
    return false;
  }
  return true;
}

// A temporary file beside `target`, created exclusively so two writers never share one; -1
// with errno set when none could be made.
int CreateBeside(const fs::path& target, fs::path& temporary) {
  static std::atomic<unsigned> counter{0};
  for (int tries = 0; tries < 100; ++tries) {
    temporary = target;
    temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

bool WriteDirectly(const fs::path& file, int width, int height, int channels, const uint8_t* pixels,
                   std::string& error) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = Reason(errno);
    return false;
  }
  bool written = Encode(fd, width, height, channels, pixels, error);
  if (::close(fd) != 0 && written) {
    error = Reason(errno);
    written = false;
  }
  return written;
}

bool Replace(const fs::path& target, std::optional<fs::perms> keep, int width, int height, int channels,
             const uint8_t* pixels, std::string& error) {
  fs::path temporary;
  const int fd = CreateBeside(target, temporary);
  if (fd < 0) {
    error = Reason(errno);
    return false;
  }
  bool written = Encode(fd, width, height, channels, pixels, error);
  if (written && keep && ::fchmod(fd, static_cast<mode_t>(*keep)) != 0) {
    error = Reason(errno);
    written = false;
  }
  // A full disk may only show when the data is flushed or the file closed.
  if (written && ::fsync(fd) != 0) {
    error = Reason(errno);
    written = false;
  }
  if (::close(fd) != 0 && written) {
    error = Reason(errno);
    written = false;
  }
  if (written && ::rename(temporary.c_str(), target.c_str()) != 0) {
    error = Reason(errno);
    written = false;
  }
  if (!written) ::unlink(temporary.c_str());
  return written;
}

}  // namespace

void FlipRows(std::vector<uint8_t>& pixels, int width, int height, int channels) {
  const size_t stride = static_cast<size_t>(width) * static_cast<size_t>(channels);
  if (pixels.size() < stride * static_cast<size_t>(height)) return;
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<size_t>(top)),
                     pixels.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<size_t>(top + 1)),
                     pixels.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<size_t>(bottom)));
}

Picture ReadFramebuffer(int width, int height) {
  Picture picture{width, height,
                  std::vector<uint8_t>(static_cast<size_t>(width) * static_cast<size_t>(height) * 4)};
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());
  FlipRows(picture.rgba, width, height, 4);
  // The window has no use for alpha: a picture of it is opaque.
  for (size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
  return picture;
}

bool WritePng(const fs::path& file, const Picture& picture) {
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgba.size() < static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4) {
    Log::Error("Could not write the screenshot {0}: the picture is empty", file.string());
    return false;
  }
  if (file.has_parent_path()) {
    std::error_code ignored;  // a folder that cannot be made shows as the write's own error
    fs::create_directories(file.parent_path(), ignored);
  }
  std::string error;
  if (!WritePngFile(file, picture.width, picture.height, 4, picture.rgba.data(), error)) {
    Log::Error("Could not write the screenshot {0}: {1}", file.string(), error);
    return false;
  }
  return true;
}

bool WritePngFile(const fs::path& file, int width, int height, int channels, const uint8_t* pixels,
                  std::string& error) {
  if (width <= 0 || height <= 0 || (channels != 3 && channels != 4) || !pixels) {
    error = "the picture is empty";
    return false;
  }
  std::error_code failed;
  const fs::file_status status = fs::status(file, failed);
  if (status.type() == fs::file_type::not_found) {
    return Replace(file, std::nullopt, width, height, channels, pixels, error);
  }
  if (status.type() == fs::file_type::regular) {
    // Through a link, the file it names is replaced and the link stays.
    const fs::path target = fs::is_symlink(file, failed) ? fs::canonical(file, failed) : file;
    if (failed) {
      error = failed.message();
      return false;
    }
    return Replace(target, status.permissions() & fs::perms::mask, width, height, channels, pixels, error);
  }
  return WriteDirectly(file, width, height, channels, pixels, error);
}

}  // namespace Engine::Frontend
