// The safe reader: only regular files, never blocking, never reading past its cap.
#include "engine/io/RegularFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/io/HostileFiles.h"
#include "engine/io/TempDataFolder.h"

namespace {

using Engine::FileStatus;
using Engine::ReadRegularFile;

class RegularFileTest : public Engine::Testing::TempDataFolder {
 protected:
  std::filesystem::path Path(const char* name) const { return folder / name; }
};

TEST_F(RegularFileTest, ReadsARegularFileWhole) {
  // The explicit length keeps the NUL, giving 9 + 2 = 11 bytes. NUL and 0xFF must come back
  // unchanged: the reader returns raw bytes and leaves judging the text to its callers.
  const std::string bytes = std::string("{\"a\": 1}\n") + std::string("\0\xFF", 2);
  Engine::Testing::WriteBytes(Path("file.json"), bytes);
  const Engine::FileText read = ReadRegularFile(Path("file.json"), 1024);
  EXPECT_EQ(read.status, FileStatus::Read);
  EXPECT_EQ(read.text, bytes);

  Engine::Testing::WriteBytes(Path("empty.json"), "");
  // An empty file counts as read, not as missing; whether empty content is acceptable is for the
  // caller to decide.
  EXPECT_EQ(ReadRegularFile(Path("empty.json"), 1024).status, FileStatus::Read);
  EXPECT_EQ(ReadRegularFile(Path("empty.json"), 1024).text, "");
}

TEST_F(RegularFileTest, ALinkToARegularFileIsFollowed) {
  Engine::Testing::WriteBytes(Path("real.json"), "{}");
  std::filesystem::create_symlink(Path("real.json"), Path("link.json"));
  const Engine::FileText read = ReadRegularFile(Path("link.json"), 1024);
  // Links as such are not refused. What counts is the target, as the link cases further down show.
  EXPECT_EQ(read.status, FileStatus::Read);
  EXPECT_EQ(read.text, "{}");
}

TEST_F(RegularFileTest, NothingAtThePathIsMissing) {
  EXPECT_EQ(ReadRegularFile(Path("none.json"), 1024).status, FileStatus::Missing);
  // A file where a folder of the path should be: there is no such file either.
  Engine::Testing::WriteBytes(Path("file"), "x");
  // The system reports this as "not a directory" (ENOTDIR) and not as "no such file" (ENOENT), so
  // both errors have to map to Missing.
  EXPECT_EQ(ReadRegularFile(Path("file") / "none.json", 1024).status, FileStatus::Missing);
}

TEST_F(RegularFileTest, TheCapCountsBytesNotTheSizeTheFileClaims) {
  Engine::Testing::WriteBytes(Path("exact.json"), std::string(100, 'x'));
  // The cap is inclusive: 100 bytes pass a cap of 100 and fail a cap of 99.
  EXPECT_EQ(ReadRegularFile(Path("exact.json"), 100).status, FileStatus::Read);
  const Engine::FileText over = ReadRegularFile(Path("exact.json"), 99);
  EXPECT_EQ(over.status, FileStatus::TooLarge);
  EXPECT_EQ(over.reason, "larger than 99 bytes");
  // /proc files claim size 0 and are read to their end: the cap still holds.
  const Engine::FileText maps = ReadRegularFile("/proc/self/maps", 16);
  // A single line of this file, with its address range and flags, is already longer than 16 bytes,
  // so the result does not depend on how the process is laid out.
  EXPECT_EQ(maps.status, FileStatus::TooLarge) << maps.reason;
}

TEST_F(RegularFileTest, SpecialFilesAreRefusedWithoutBlockingOrReadingForEver) {
  // One entry to plant and the exact answer expected for it; target matters for links only.
  struct Case {
    const char* name;
    Engine::Testing::EntryKind kind;
    std::string target;
    FileStatus status;
    const char* reason;
  };
  using Engine::Testing::EntryKind;
  // A dangling link is NotRegular, not Missing, because something does stand at the path. The loop
  // comes from planting a link named file.json that points to "file.json", that is, to itself.
  // /proc/self/mem presents itself as a regular file and passes the type check; only the read at
  // address 0 fails, hence ReadError.
  const Case cases[] = {
      {"directory", EntryKind::Directory, "", FileStatus::NotRegular, "not a regular file but a directory"},
      {"FIFO", EntryKind::Fifo, "", FileStatus::NotRegular, "not a regular file but a FIFO"},
      {"socket", EntryKind::Socket, "", FileStatus::NotRegular, "not a regular file but a socket"},
      {"dangling link", EntryKind::Link, "/nonexistent/delvon/none.json", FileStatus::NotRegular,
       "not a regular file but a link to nothing"},
      {"link loop", EntryKind::Link, "file.json", FileStatus::ReadError,
       "cannot be read: Too many levels of symbolic links"},
      {"link to /dev/zero", EntryKind::Link, "/dev/zero", FileStatus::NotRegular,
       "not a regular file but a character device"},
      {"link to /dev/null", EntryKind::Link, "/dev/null", FileStatus::NotRegular,
       "not a regular file but a character device"},
      {"link to /proc/self/mem", EntryKind::Link, "/proc/self/mem", FileStatus::ReadError,
       "cannot be read: Input/output error"},
      {"link to a directory", EntryKind::Link, "/", FileStatus::NotRegular, "not a regular file but a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Testing::EmptyFolder(folder);
    Engine::Testing::HostileCase planted;
    planted.kind = c.kind;
    planted.linkTarget = c.target;
    planted.Plant(Path("file.json"));
    // Created before the read so that a reader stuck on the FIFO is released and the test fails
    // instead of hanging.
    const Engine::Testing::FifoUnblocker unblocker(Path("file.json"));
    const auto start = std::chrono::steady_clock::now();
    // With /dev/zero, a reader that skipped the type check would fill up to this cap and answer
    // TooLarge. The expected NotRegular shows that the type is decided first.
    const Engine::FileText read = ReadRegularFile(Path("file.json"), Engine::MaxDataFileBytes);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_FALSE(unblocker.Unblocked()) << "the read blocked on the FIFO";
    EXPECT_EQ(read.status, c.status);
    EXPECT_EQ(read.reason, c.reason);
    // A refusal hands back no partial text, so a caller cannot mistake a fragment for the content.
    EXPECT_EQ(read.text, "");
  }
  // The block device, when the machine lets a test see one.
  struct stat status {};
  for (const char* device : {"/dev/loop0", "/dev/sda", "/dev/vda"}) {
    // The first device found is enough. On a machine that has none of the three, the loop ends
    // without checking anything.
    if (::stat(device, &status) == 0 && S_ISBLK(status.st_mode)) {
      EXPECT_EQ(ReadRegularFile(device, 1024).reason, "not a regular file but a block device");
      break;
    }
  }
}

TEST_F(RegularFileTest, AnUnreadableFileIsAReadError) {
  // Permission bits do not stop root, so the read would succeed and the expectations below would
  // fail.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
  Engine::Testing::WriteBytes(Path("secret.json"), "{}");
  // The file can still be removed afterwards, because deleting depends on the permissions of the
  // folder and not on those of the file.
  std::filesystem::permissions(Path("secret.json"), std::filesystem::perms::none);
  const Engine::FileText read = ReadRegularFile(Path("secret.json"), 1024);
  EXPECT_EQ(read.status, FileStatus::ReadError);
  EXPECT_EQ(read.reason, "cannot be read: Permission denied");
}

}  // namespace
