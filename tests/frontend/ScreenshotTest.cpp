// Screenshots: rows read bottom-up are turned over, the PNG holds the exact pixels, and a PNG
// that does not reach the disk whole is a failure that leaves the old file as it was.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "frontend/Screenshot.h"

namespace {

namespace fs = std::filesystem;
using Engine::Frontend::FlipRows;
using Engine::Frontend::Picture;
using Engine::Frontend::WritePng;
using Engine::Frontend::WritePngFile;

TEST(Screenshot, FlipRowsTurnsThePictureUpsideDown) {
  std::vector<uint8_t> odd{1, 2, 3, 4, 5, 6};  // three rows of two one-channel pixels
  FlipRows(odd, 2, 3, 1);
  EXPECT_EQ(odd, (std::vector<uint8_t>{5, 6, 3, 4, 1, 2}));
  std::vector<uint8_t> even{1, 1, 2, 2};
  FlipRows(even, 1, 2, 2);
  EXPECT_EQ(even, (std::vector<uint8_t>{2, 2, 1, 1}));
}

// A picture of noisy pixels, so that its PNG does not shrink to a few bytes.
Picture Noise(int width, int height) {
  Picture picture{width, height, {}};
  uint32_t state = 2463534242u;
  for (int i = 0; i < width * height; ++i) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    picture.rgba.insert(picture.rgba.end(), {static_cast<uint8_t>(state), static_cast<uint8_t>(state >> 8),
                                             static_cast<uint8_t>(state >> 16), 255});
  }
  return picture;
}

std::string ReadWholeFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ScreenshotFile : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = DelvonTesting::MakeTempFolder("delvon-shot");
    ASSERT_FALSE(folder.empty());
  }
  void TearDown() override { DelvonTesting::RemoveFolder(folder); }

  // The picture read back as RGBA, empty when it is not a PNG.
  static std::vector<uint8_t> ReadBack(const fs::path& file, int& width, int& height) {
    int channels = 0;
    stbi_uc* back = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (!back) return {};
    std::vector<uint8_t> pixels(back, back + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(back);
    return pixels;
  }
  size_t FilesInFolder() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
  }
  // Runs `write` in a child process whose files cannot grow past `bytes` (a disk that fills up
  // part way through), and returns what it returned.
  static bool WithFileSizeLimit(rlim_t bytes, const std::function<bool()>& write) {
    const pid_t child = fork();
    if (child == 0) {
      std::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG instead of ending the process
      const rlimit limit{bytes, bytes};
      setrlimit(RLIMIT_FSIZE, &limit);
      _exit(write() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  fs::path folder;
};

TEST_F(ScreenshotFile, APngReadsBackPixelForPixelAndReplacesAnOlderOne) {
  const fs::path file = folder / "shots" / "picture.png";  // the missing folder is made
  Picture picture{3, 2, {}};
  for (int i = 0; i < 6; ++i)
    picture.rgba.insert(picture.rgba.end(),
                        {static_cast<uint8_t>(i * 40), static_cast<uint8_t>(255 - i), 7, 255});
  ASSERT_TRUE(WritePng(file, Noise(40, 30)));
  ASSERT_TRUE(WritePng(file, picture));
  int w = 0, h = 0;
  EXPECT_EQ(ReadBack(file, w, h), picture.rgba);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1)
      << "a temporary file was left behind";
}

TEST_F(ScreenshotFile, ThreeChannelPixelsAreWrittenAsGiven) {
  const uint8_t rgb[] = {10, 20, 30, 40, 50, 60};
  std::string error;
  ASSERT_TRUE(WritePngFile(folder / "rgb.png", 2, 1, 3, rgb, error)) << error;
  int w = 0, h = 0;
  EXPECT_EQ(ReadBack(folder / "rgb.png", w, h), (std::vector<uint8_t>{10, 20, 30, 255, 40, 50, 60, 255}));
}

TEST_F(ScreenshotFile, ANewFileGetsTheUsualPermissionsAndAReplacedOneKeepsItsOwn) {
  const mode_t mask = umask(022);
  const fs::path fresh = folder / "fresh.png";
  ASSERT_TRUE(WritePng(fresh, Noise(4, 4)));
  EXPECT_EQ(fs::status(fresh).permissions(), fs::perms(0644));
  const fs::path kept = folder / "kept.png";
  std::ofstream(kept) << "old";
  fs::permissions(kept, fs::perms(0640));
  ASSERT_TRUE(WritePng(kept, Noise(4, 4)));
  EXPECT_EQ(fs::status(kept).permissions(), fs::perms(0640));
  umask(mask);
}

TEST_F(ScreenshotFile, ThroughALinkThePictureReplacesTheFileAndTheLinkStays) {
  std::ofstream(folder / "target.png") << "old";
  fs::create_symlink("target.png", folder / "link.png");
  ASSERT_TRUE(WritePng(folder / "link.png", Noise(5, 5)));
  EXPECT_TRUE(fs::is_symlink(folder / "link.png"));
  int w = 0, h = 0;
  EXPECT_EQ(ReadBack(folder / "target.png", w, h), Noise(5, 5).rgba);
}

TEST_F(ScreenshotFile, ADiskThatFillsUpLeavesTheOldFileAndNoTemporaryFile) {
  const fs::path file = folder / "shot.png";
  std::ofstream(file) << "the picture from before";
  const Picture big = Noise(64, 64);  // some 16 kB of PNG
  EXPECT_FALSE(WithFileSizeLimit(4096, [&] { return WritePng(file, big); }));
  EXPECT_EQ(ReadWholeFile(file), "the picture from before");
  EXPECT_EQ(FilesInFolder(), 1u) << "a temporary file was left behind";
  // Room enough: the same write succeeds.
  EXPECT_TRUE(WithFileSizeLimit(1 << 20, [&] { return WritePng(file, big); }));
  int w = 0, h = 0;
  EXPECT_EQ(ReadBack(file, w, h), big.rgba);
}

TEST_F(ScreenshotFile, EveryFailedWriteIsLoggedAsAnErrorWithItsReason) {
  struct Case {
    fs::path file;
    Picture picture;
    const char* reason;
  };
  const Picture dot{1, 1, {0, 0, 0, 255}};
  const Case cases[] = {
      {"/dev/full", Noise(16, 16), "No space left on device"},  // a device is written directly
      {"/proc/no-such-folder/shot.png", dot, ""},
      {folder, dot, ""},  // a folder
      {folder / "empty.png", Picture{}, "empty"},
      {folder / "short.png", Picture{2, 2, {1, 2, 3}}, "empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    Engine::LogCapture capture;
    EXPECT_FALSE(WritePng(c.file, c.picture));
    const auto errors = capture.Texts(Engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.file.string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
  }
  EXPECT_FALSE(fs::exists(folder / "empty.png"));
  EXPECT_EQ(FilesInFolder(), 0u);
}

}  // namespace
