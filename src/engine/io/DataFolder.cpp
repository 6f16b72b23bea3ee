#include "engine/io/DataFolder.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/io/WallClock.h"

namespace Engine {

namespace {

struct FolderState {
  std::filesystem::path setFolder;
  int failedWrites = 0;
  // The last folder that could not be created, so a failing folder is reported once and not
  // on every store access.
  std::filesystem::path reportedFailure;
};

FolderState& State() {
  static FolderState state;
  return state;
}

std::filesystem::path HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') {
    return home;
  }
  // Services and some shells run without HOME; the account database still knows the home.
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::string buffer(size > 0 ? static_cast<std::size_t>(size) : 16384, '\0');
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && found->pw_dir[0] != '\0') {
    return found->pw_dir;
  }
  return std::filesystem::current_path();
}

std::filesystem::path Resolve() {
  const FolderState& state = State();
  if (!state.setFolder.empty()) {
    return state.setFolder;
  }
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && xdg[0] != '\0' && std::filesystem::path(xdg).is_absolute()) {
    return std::filesystem::path(xdg) / "delvon";
  }
  return HomeFolder() / ".local" / "share" / "delvon";
}

std::string ErrnoText(int error) { return std::strerror(error); }

bool WriteAll(int descriptor, std::string_view text) {
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    ssize_t written = ::write(descriptor, data, left);
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

std::string DamagedSuffix(std::int64_t ticks) {
  const WallClock::DateTime now = WallClock::ToDateTime(ticks);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, ".damaged-%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour,
                now.minute, now.second);
  return buffer;
}

}  // namespace

void DataFolder::Set(std::filesystem::path folder) {
  if (folder.empty()) {
    Reset();
    return;
  }
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(folder, error);
  State().setFolder = error ? folder : absolute;
}

void DataFolder::Reset() { State().setFolder.clear(); }

std::filesystem::path DataFolder::Path() {
  std::filesystem::path folder = Resolve();
  std::error_code error;
  if (std::filesystem::is_directory(folder, error)) {
    return folder;
  }
  std::filesystem::create_directories(folder, error);
  FolderState& state = State();
  if (!error && std::filesystem::is_directory(folder, error)) {
    state.reportedFailure.clear();
  } else {
    if (state.reportedFailure != folder) {
      state.reportedFailure = folder;
      Log::Error("Could not create the data folder {0} ({1})", folder.string(),
                 error ? error.message() : std::string("a file is in the way"));
    }
  }
  return folder;
}

bool DataFolder::WriteAtomically(const std::filesystem::path& file, std::string_view text) {
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  auto fail = [&](const char* step, int error) {
    ++State().failedWrites;
    Log::Error("Could not write {0} ({1}: {2})", file.string(), step, ErrnoText(error));
    ::unlink(temporary.c_str());
    return false;
  };

  // O_TRUNC: a temporary file left by a crash mid-write is simply replaced.
  int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (descriptor < 0) {
    return fail("open", errno);
  }
  if (!WriteAll(descriptor, text)) {
    int error = errno;
    ::close(descriptor);
    return fail("write", error);
  }
  // Without fsync the rename can reach the disk before the data, leaving an empty file after a
  // power cut.
  if (::fsync(descriptor) != 0) {
    int error = errno;
    ::close(descriptor);
    return fail("flush", error);
  }
  if (::close(descriptor) != 0) {
    return fail("close", errno);
  }
  if (::rename(temporary.c_str(), file.c_str()) != 0) {
    return fail("rename", errno);
  }
  // Make the rename itself durable; a failure here loses nothing already written.
  std::filesystem::path folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
  int folderDescriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderDescriptor >= 0) {
    ::fsync(folderDescriptor);
    ::close(folderDescriptor);
  }
  return true;
}

int DataFolder::FailedWrites() { return State().failedWrites; }

std::optional<std::filesystem::path> DataFolder::MoveAside(const std::filesystem::path& file, std::string* error) {
  const std::string base = file.string() + DamagedSuffix(WallClock::Now());
  std::filesystem::path target = base;
  std::error_code ignored;
  for (int attempt = 2; std::filesystem::exists(std::filesystem::symlink_status(target, ignored)); ++attempt) {
    target = base + "-" + std::to_string(attempt);
  }
  if (::rename(file.c_str(), target.c_str()) != 0) {
    if (error != nullptr) {
      *error = ErrnoText(errno);
    }
    return std::nullopt;
  }
  return target;
}

}  // namespace Engine
