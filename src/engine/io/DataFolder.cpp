#include "engine/io/DataFolder.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/io/WallClock.h"

namespace Engine {

namespace {

struct FolderState {
  std::filesystem::path setFolder;
  int failedWrites = 0;
  bool written = false;  // a write succeeded since the write hook last ran
  std::function<void()> writeHook;
  std::function<std::string()> suffixSource;  // tests only; empty: RandomSuffix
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

std::string RandomSuffix();

std::string NextTemporarySuffix() {
  const FolderState& state = State();
  return state.suffixSource ? state.suffixSource() : RandomSuffix();
}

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

constexpr std::size_t suffixLength = 6;

bool IsSuffixCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// "<name>.tmp" or "<name>.tmp-XXXXXX" with six letters or digits.
bool IsLeftoverOf(const std::string& name, std::string_view entry) {
  const std::string prefix = name + ".tmp";
  if (entry.size() < prefix.size() || entry.substr(0, prefix.size()) != prefix) {
    return false;
  }
  const std::string_view rest = entry.substr(prefix.size());
  if (rest.empty()) {
    return true;
  }
  if (rest.size() != 1 + suffixLength || rest.front() != '-') {
    return false;
  }
  for (char c : rest.substr(1)) {
    if (!IsSuffixCharacter(c)) {
      return false;
    }
  }
  return true;
}

std::string RandomSuffix() {
  static constexpr char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  unsigned char bytes[suffixLength] = {};
  std::size_t got = 0;
  while (got < sizeof bytes) {
    const ssize_t count = ::getrandom(bytes + got, sizeof bytes - got, GRND_NONBLOCK);
    if (count <= 0) {
      break;
    }
    got += static_cast<std::size_t>(count);
  }
  // Should the kernel not give random bytes, the clock, the process and a counter still make
  // names that rarely meet; O_EXCL settles any that do.
  static std::uint64_t counter = 0;
  std::uint64_t mix = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                      (static_cast<std::uint64_t>(::getpid()) << 32) ^ (++counter * 0x9e3779b97f4a7c15ull);
  std::string suffix(suffixLength, 'a');
  for (std::size_t i = 0; i < suffixLength; ++i) {
    const std::uint64_t value = (i < got ? bytes[i] : 0) ^ (mix >> (8 * i));
    suffix[i] = alphabet[value % (sizeof alphabet - 1)];
  }
  return suffix;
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
  std::filesystem::path temporary;
  bool created = false;
  auto fail = [&](const char* step, int error) {
    ++State().failedWrites;
    Log::Error("Could not write {0} ({1}: {2})", file.string(), step, ErrnoText(error));
    if (created) {
      ::unlink(temporary.c_str());
    }
    return false;
  };

  RemoveLeftovers(file);
  // A fresh name each time, created exclusively: whatever is already at a name (a leftover, a
  // link planted to redirect the write) makes the open fail, and the next name is tried.
  int descriptor = -1;
  int openError = EEXIST;
  for (int attempt = 0; attempt < 100 && descriptor < 0 && openError == EEXIST; ++attempt) {
    temporary = file;
    temporary += ".tmp-" + NextTemporarySuffix();
    descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    openError = descriptor < 0 ? errno : 0;
  }
  if (descriptor < 0) {
    return fail("open", openError);
  }
  created = true;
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
  State().written = true;
  return true;
}

void DataFolder::SetWriteHook(std::function<void()> hook) { State().writeHook = std::move(hook); }

void DataFolder::RunWriteHook() {
  FolderState& state = State();
  if (!state.written) return;
  state.written = false;
  if (state.writeHook) state.writeHook();
}

void DataFolder::RemoveLeftovers(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
  const std::string name = file.filename().string();
  std::vector<std::string> leftovers;
  if (DIR* directory = ::opendir(folder.c_str())) {
    while (const dirent* entry = ::readdir(directory)) {
      if (IsLeftoverOf(name, entry->d_name)) {
        leftovers.emplace_back(entry->d_name);
      }
    }
    ::closedir(directory);
  }
  for (const std::string& leftover : leftovers) {
    const std::filesystem::path path = folder / leftover;
    struct stat status {};
    // lstat and unlink look at the name itself: a link is removed, its target never touched.
    if (::lstat(path.c_str(), &status) == 0 && (S_ISREG(status.st_mode) || S_ISLNK(status.st_mode))) {
      ::unlink(path.c_str());
    }
  }
}

void DataFolder::SetTemporarySuffixSource(std::function<std::string()> source) {
  State().suffixSource = std::move(source);
}

int DataFolder::FailedWrites() { return State().failedWrites; }

std::optional<std::filesystem::path> DataFolder::MoveAside(const std::filesystem::path& file, std::string* error) {
  const std::string base = file.string() + DamagedSuffix(WallClock::Now());
  std::filesystem::path target = base;
  for (int attempt = 2;; ++attempt) {
    // RENAME_NOREPLACE: a name already taken is never overwritten, not even one taken since a
    // look. Where the file system cannot do that, a look and a plain rename.
    int failure = 0;
    if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
      return target;
    }
    failure = errno;
    if (failure == EINVAL || failure == ENOSYS) {
      struct stat status {};
      if (::lstat(target.c_str(), &status) == 0) {
        failure = EEXIST;
      } else if (::rename(file.c_str(), target.c_str()) == 0) {
        return target;
      } else {
        failure = errno;
      }
    }
    if (failure != EEXIST || attempt > 10000) {
      if (error != nullptr) {
        *error = ErrnoText(failure);
      }
      return std::nullopt;
    }
    target = base + "-" + std::to_string(attempt);
  }
}

}  // namespace Engine
