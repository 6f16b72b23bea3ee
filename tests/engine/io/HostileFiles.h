#pragma once
// Hostile files for loader tests: what a hostile user, an unlucky user or a bad disk can leave
// at a path the game reads. Each case plants itself at a path and says how to recognise what
// it planted once it has been moved aside (same bytes, or the same kind of entry and the same
// link target). Shared by the engine, game-state and scene tests.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace Engine::Testing {

inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// In one read: the planted files run to megabytes, and a character-wise copy of them was most of
// the hostile-file tests' time.
inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << stream.rdbuf();
  return std::move(bytes).str();
}

// While alive, keeps any reader of the FIFO at `path` from blocking for ever: after a grace
// period it opens and closes the write end again and again, so a blocked open returns and a
// blocked read sees the end of the file. A test of a fixed reader never needs it; a test of a
// broken one fails instead of hanging.
class FifoUnblocker {
 public:
  explicit FifoUnblocker(std::filesystem::path path, std::chrono::milliseconds grace = std::chrono::milliseconds(2000))
      : path_(std::move(path)), thread_([this, grace] {
          const auto start = std::chrono::steady_clock::now();
          while (!done_) {
            if (std::chrono::steady_clock::now() - start >= grace) {
              const int descriptor = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
              if (descriptor >= 0) {
                unblocked_ = true;
                ::close(descriptor);
              }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
          }
        }) {}
  ~FifoUnblocker() {
    done_ = true;
    thread_.join();
  }
  FifoUnblocker(const FifoUnblocker&) = delete;
  FifoUnblocker& operator=(const FifoUnblocker&) = delete;
  // True when some reader had to be unblocked: the code under test blocked on the FIFO.
  bool Unblocked() const { return unblocked_; }

 private:
  std::filesystem::path path_;
  std::atomic<bool> done_{false};
  std::atomic<bool> unblocked_{false};
  std::thread thread_;
};

// While alive, every write of data to a file fails with EFBIG, even for root: the file size
// limit of the process is 0 (and SIGXFSZ, which would end the process, is ignored).
class FailingWrites {
 public:
  FailingWrites() {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit none = saved_;
    none.rlim_cur = 0;
    ::setrlimit(RLIMIT_FSIZE, &none);
  }
  ~FailingWrites() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, previous_);
  }
  FailingWrites(const FailingWrites&) = delete;
  FailingWrites& operator=(const FailingWrites&) = delete;

 private:
  rlimit saved_{};
  sighandler_t previous_ = SIG_DFL;
};

enum class EntryKind { RegularFile, Directory, Fifo, Link, Socket };

struct HostileCase {
  std::string name;
  EntryKind kind = EntryKind::RegularFile;
  std::string bytes;       // RegularFile: the file's bytes
  std::string linkTarget;  // Link: where the link points
  // The member a failure should name ("" when the damage is not in one member).
  std::string member;

  // Puts the case at `path` (nothing may be there yet).
  void Plant(const std::filesystem::path& path) const {
    std::error_code error;
    switch (kind) {
      case EntryKind::RegularFile:
        WriteBytes(path, bytes);
        break;
      case EntryKind::Directory:
        std::filesystem::create_directory(path, error);
        WriteBytes(path / "inside", "a file in the directory");
        break;
      case EntryKind::Fifo:
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << std::strerror(errno);
        break;
      case EntryKind::Link:
        ASSERT_EQ(::symlink(linkTarget.c_str(), path.c_str()), 0) << std::strerror(errno);
        break;
      case EntryKind::Socket: {
        const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_GE(descriptor, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(path.string().size(), sizeof address.sun_path);
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        ASSERT_EQ(::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0)
            << std::strerror(errno);
        ::close(descriptor);  // the socket file stays
        break;
      }
    }
  }

  // Whether `path` holds what Plant put at its original place (used on the moved-aside copy).
  ::testing::AssertionResult IsPlantedAt(const std::filesystem::path& path) const {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) return ::testing::AssertionFailure() << path << " is missing";
    switch (kind) {
      case EntryKind::RegularFile:
        if (!S_ISREG(status.st_mode)) return ::testing::AssertionFailure() << path << " is not a regular file";
        if (ReadBytes(path) != bytes) return ::testing::AssertionFailure() << path << " holds other bytes";
        break;
      case EntryKind::Directory:
        if (!S_ISDIR(status.st_mode)) return ::testing::AssertionFailure() << path << " is not a directory";
        if (ReadBytes(path / "inside") != "a file in the directory")
          return ::testing::AssertionFailure() << path << " lost its contents";
        break;
      case EntryKind::Fifo:
        if (!S_ISFIFO(status.st_mode)) return ::testing::AssertionFailure() << path << " is not a FIFO";
        break;
      case EntryKind::Link: {
        if (!S_ISLNK(status.st_mode)) return ::testing::AssertionFailure() << path << " is not a link";
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error || target.string() != linkTarget)
          return ::testing::AssertionFailure() << path << " points elsewhere: " << target;
        break;
      }
      case EntryKind::Socket:
        if (!S_ISSOCK(status.st_mode)) return ::testing::AssertionFailure() << path << " is not a socket";
        break;
    }
    return ::testing::AssertionSuccess();
  }
};

// Builds the text of a file whose member under test holds `valueText` (e.g. {"CoinCount": 1e400}).
using WithValue = std::function<std::string(const std::string& valueText)>;

inline std::string Nested(int depth, char open, char close, std::string_view inner = "0") {
  return std::string(static_cast<std::size_t>(depth), open) + std::string(inner) +
         std::string(static_cast<std::size_t>(depth), close);
}

// Every hostile case for a JSON file whose member `member` (named in failures as `member`)
// takes a whole number of at least 0, or a string.
//   withValue: the file's text with that member set to the given JSON text.
//   selfPath:  where the case will be planted (a link to itself is a loop).
inline std::vector<HostileCase> HostileCases(const WithValue& withValue, const std::string& member,
                                             const std::filesystem::path& selfPath) {
  std::vector<HostileCase> cases;
  auto file = [&](std::string name, std::string bytes, std::string inMember = "") {
    HostileCase c;
    c.name = std::move(name);
    c.bytes = std::move(bytes);
    c.member = std::move(inMember);
    cases.push_back(std::move(c));
  };
  auto special = [&](std::string name, EntryKind kind, std::string target = "") {
    HostileCase c;
    c.name = std::move(name);
    c.kind = kind;
    c.linkTarget = std::move(target);
    cases.push_back(std::move(c));
  };
  const std::string valid = withValue("0");

  file("empty", "");
  file("whitespace only", " \n\t\r ");
  file("truncated", valid.substr(0, valid.size() / 2));
  file("array", "[1, 2, 3]");
  file("null", "null");
  file("number", "42");
  file("string", R"("text")");
  file("trailing garbage", valid + " }{");
  // Values of the member: text JSON has no numbers for, numbers beyond every range, wrong types.
  for (const char* value : {"NaN", "Infinity", "-Infinity", "nan", "inf", "1e400", "-1e400", "1e999999999"}) {
    file(std::string("member ") + value, withValue(value));
  }
  for (const char* value : {"123456789012345678901234567890", "-123456789012345678901234567890",
                            "18446744073709551616", "-9223372036854775809", "-1", "true", "null", "{}", "[1]"}) {
    file(std::string("member ") + value, withValue(value), member);
  }
  file("member nested 100 deep", withValue(Nested(100, '[', ']')), "");
  // Nesting deep enough to exhaust a recursive reader's stack or a careless one's memory.
  file("100000 [", std::string(100000, '['));
  file("100000 [ balanced", Nested(100000, '[', ']'));
  {
    std::string objects;
    for (int i = 0; i < 20000; ++i) objects += R"({"a":)";
    objects += '0';
    objects.append(20000, '}');
    file("20000 objects deep", objects);
  }
  {
    std::string huge = R"({"Padding": ")";
    huge.append(10 * 1024 * 1024, 'a');
    huge += R"("})";
    file("10 MB string", huge);
  }
  file("2 MB of spaces", std::string(2 * 1024 * 1024, ' ') + valid);
  {
    std::string binary;
    for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 131 + 7) & 0xFF);
    file("binary bytes", binary);
  }
  file("NUL at the start", std::string("\0", 1) + valid);
  file("NUL after the text", valid + std::string("\0", 1) + "ignored? no");
  file("NUL in the middle", valid.substr(0, valid.size() / 2) + std::string("\0", 1) + valid.substr(valid.size() / 2));
  file("invalid UTF-8 in a string", "{\"Label\": \"\xFF\xFE\"}");
  file("control character in a string", "{\"Label\": \"a\x01b\"}");
  file("UTF-16", std::string("\xFF\xFE{\0}\0", 6));

  special("directory", EntryKind::Directory);
  special("FIFO", EntryKind::Fifo);
  special("socket", EntryKind::Socket);
  special("dangling link", EntryKind::Link, (selfPath.parent_path() / "nowhere" / "nothing.json").string());
  special("link to itself", EntryKind::Link, selfPath.filename().string());
  special("link to /dev/zero", EntryKind::Link, "/dev/zero");
  special("link to /dev/null", EntryKind::Link, "/dev/null");
  special("link to /proc/self/mem", EntryKind::Link, "/proc/self/mem");
  special("link to a directory", EntryKind::Link, "/");
  return cases;
}

// The names in `folder` that start with `prefix`.
inline std::vector<std::string> NamesStartingWith(const std::filesystem::path& folder, std::string_view prefix) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0) names.push_back(name);
  }
  return names;
}

// Empties `folder` (keeps the folder itself).
inline void EmptyFolder(const std::filesystem::path& folder) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::filesystem::remove_all(entry.path(), error);
  }
}

}  // namespace Engine::Testing
