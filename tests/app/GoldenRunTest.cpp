// Three seeded levels played headless, compared with the run checked in beside this file: the
// level lines as printed and a hash of every file the run left in its data folder (the records,
// the preferences, the analytics log). A change that alters play, even one that repeats run to
// run, shows here; when the change is meant to, `scripts/golden` writes the file again and the
// commit says why.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "app/RunDelvon.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* Command = "play --headless --levels 3 --seed 7 --clock 2026-06-01T10:00:00";

// FNV-1a, 64 bits: small, fixed and the same on every machine.
uint64_t Fnv1a(uint64_t hash, const std::string& bytes) {
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

// Every regular file of the folder by name, each name and its bytes hashed in turn; the names
// are listed after the hash so a file that comes or goes is plain to see.
std::string RecordsLine(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  uint64_t hash = 14695981039346656037ull;
  for (const std::string& name : names) {
    hash = Fnv1a(hash, name + '\0');
    hash = Fnv1a(hash, DelvonTesting::ReadWholeFile(folder / name) + '\0');
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  std::string line = std::string("records ") + hex;
  for (const std::string& name : names) line += " " + name;
  return line + "\n";
}

TEST(GoldenRun, ThreeSeededLevelsPlayAsCheckedIn) {
  const fs::path work = DelvonTesting::MakeTempFolder("delvon-golden");
  ASSERT_FALSE(work.empty());
  const fs::path data = work / "data";
  fs::create_directories(data);
  const auto run = DelvonTesting::RunDelvon("--data-dir '" + data.string() + "' " + Command, work);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string got = std::string("# delvon ") + Command + "\n" + run.out + RecordsLine(data);

  if (const char* rewrite = std::getenv("DELVON_GOLDEN_REWRITE"); rewrite && std::string(rewrite) == "1") {
    std::ofstream(DELVON_GOLDEN_FILE, std::ios::binary) << got;
    GTEST_SKIP() << "wrote " << DELVON_GOLDEN_FILE;
  }
  const std::string expected = DelvonTesting::ReadWholeFile(DELVON_GOLDEN_FILE);
  ASSERT_FALSE(expected.empty()) << DELVON_GOLDEN_FILE << " is missing: scripts/golden writes it";
  // Line by line, so the first level that plays differently is named.
  std::istringstream a(expected), b(got);
  std::string want, have;
  for (int line = 1; std::getline(a, want); ++line) {
    ASSERT_TRUE(static_cast<bool>(std::getline(b, have))) << "the run ended before line " << line << ": " << want;
    ASSERT_EQ(have, want) << "line " << line << " of " << DELVON_GOLDEN_FILE;
  }
  EXPECT_FALSE(static_cast<bool>(std::getline(b, have))) << "the run printed more: " << have;
  DelvonTesting::RemoveFolder(work);
}

}  // namespace
