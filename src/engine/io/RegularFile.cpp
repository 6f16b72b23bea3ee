#include "engine/io/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

namespace {

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISLNK(mode)) return "a link";
  return "a special file";
}

FileText Failed(FileStatus status, std::string reason) {
  FileText result;
  result.status = status;
  result.reason = std::move(reason);
  return result;
}

FileText NotRegular(mode_t mode) { return Failed(FileStatus::NotRegular, "not a regular file but " + KindOf(mode)); }

FileText TooLarge(std::size_t maxBytes) {
  return Failed(FileStatus::TooLarge, "larger than " + std::to_string(maxBytes) + " bytes");
}

FileText ReadError(int error) { return Failed(FileStatus::ReadError, std::string("cannot be read: ") + std::strerror(error)); }

// Nothing at the path, or a link whose target is missing.
FileText Absent(const std::filesystem::path& file) {
  struct stat link {};
  if (::lstat(file.c_str(), &link) == 0) {
    return S_ISLNK(link.st_mode) ? Failed(FileStatus::NotRegular, "not a regular file but a link to nothing")
                                 : NotRegular(link.st_mode);
  }
  return Failed(FileStatus::Missing, "missing");
}

class Descriptor {
 public:
  explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
  ~Descriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return descriptor_; }

 private:
  int descriptor_;
};

FileText Read(const std::filesystem::path& file, std::size_t maxBytes) {
  // A first look before opening: a device or FIFO is refused without being opened at all.
  struct stat before {};
  if (::stat(file.c_str(), &before) != 0) {
    const int error = errno;
    // ENOTDIR: a file where a folder of the path should be; there is no such file either.
    if (error == ENOENT || error == ENOTDIR) return Absent(file);
    return ReadError(error);
  }
  if (!S_ISREG(before.st_mode)) return NotRegular(before.st_mode);
  if (static_cast<std::uintmax_t>(before.st_size) > maxBytes) return TooLarge(maxBytes);

  // O_NONBLOCK: should the path have become a FIFO since, the open still returns at once.
  const Descriptor descriptor(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (descriptor.get() < 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) return Absent(file);
    return ReadError(error);
  }
  // What is open is what counts.
  struct stat opened {};
  if (::fstat(descriptor.get(), &opened) != 0) return ReadError(errno);
  if (!S_ISREG(opened.st_mode)) return NotRegular(opened.st_mode);
  if (static_cast<std::uintmax_t>(opened.st_size) > maxBytes) return TooLarge(maxBytes);

  FileText result;
  result.status = FileStatus::Read;
  result.text.reserve(static_cast<std::size_t>(opened.st_size));
  char buffer[16384];
  for (;;) {
    const ssize_t count = ::read(descriptor.get(), buffer, sizeof buffer);
    if (count < 0) {
      if (errno == EINTR) continue;
      return ReadError(errno);
    }
    if (count == 0) break;
    if (result.text.size() + static_cast<std::size_t>(count) > maxBytes) return TooLarge(maxBytes);
    result.text.append(buffer, static_cast<std::size_t>(count));
  }
  return result;
}

}  // namespace

FileText ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes) {
  try {
    return Read(file, maxBytes);
  } catch (const std::bad_alloc&) {
    return Failed(FileStatus::ReadError, "cannot be read: out of memory");
  }
}

}  // namespace Engine
