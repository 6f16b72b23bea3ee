// `delvon generate`: the built program run with arguments, its output, files and exit codes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "app/RunDelvon.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "generation/CaveBuilder.h"
#include "generation/IslandLayout.h"
#include "generation/MazeCarver.h"
#include "generation/MazeGenerator.h"
#include "generation/PoissonDiscSampler.h"

namespace {

namespace fs = std::filesystem;
using Gridwright::CellGrid;

using Result = DelvonTesting::RunResult;
using DelvonTesting::ReadWholeFile;

// Each test gets a temporary folder of its own for the program's output and pictures. The expected
// text is mostly computed in this process by calling the same generators, then compared with what
// the built program printed.
class GenerateCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = DelvonTesting::MakeTempFolder("delvon-generate");
    ASSERT_FALSE(folder.empty());
  }
  void TearDown() override { DelvonTesting::RemoveFolder(folder); }

  Result Run(const std::string& arguments) const { return DelvonTesting::RunDelvon(arguments, folder); }

  fs::path folder;
};

// Writes row 0 first, one character per cell and a newline after each row, so a grid takes (width
// + 1) * height characters. Adding the cell to '0' gives a digit only for values 0 to 9.
std::string CellsText(const CellGrid& cells) {
  std::string text;
  for (int y = 0; y < cells.Height(); ++y) {
    for (int x = 0; x < cells.Width(); ++x) text += static_cast<char>('0' + cells(x, y));
    text += '\n';
  }
  return text;
}

// Splits at any run of whitespace, so line breaks are lost; a caller that cares about the layout
// has to compare the whole text as well.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  return {std::istream_iterator<std::string>(in), {}};
}

TEST_F(GenerateCommand, PoissonPrintsTheSamplersPointsInOrderAsShortestRoundTripDecimals) {
  const Result result =
      Run("generate poisson --width 23.5 --height 17 --radius 1.75 --seed 12345 --attempts 6");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");

  Engine::LogCapture quiet;
  std::vector<Engine::Vector2> points;
  Delvon::XorShift32 state{12345};  // the state as given, not stepped
  // 1.75, 23.5 and 17 are exact in binary, so the command's parsed arguments and these literals
  // are the same floats and the two runs can be compared point by point.
  Corvane::Distributions::PoissonDiscSampler::GeneratePoints(1.75f, {23.5f, 17.0f}, points, state, 6);
  // Keeps the loop below from passing on an empty or tiny set of points.
  ASSERT_GT(points.size(), 20u);

  const std::vector<std::string> words = Words(result.out);
  ASSERT_EQ(words.size(), points.size() * 2);
  std::string expected;
  for (size_t i = 0; i < points.size(); ++i) {
    for (int axis = 0; axis < 2; ++axis) {
      const float value = axis == 0 ? points[i].x : points[i].y;
      // Two words per point: the y of point 3 is word 3 * 2 + 1 = 7.
      const std::string& word = words[i * 2 + static_cast<size_t>(axis)];
      SCOPED_TRACE(word);
      float back = 0;
      // `from_chars` stops at the first character it cannot use, so `end` is compared too, to be
      // sure the whole word was the number.
      const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), back);
      EXPECT_EQ(error, std::errc());
      EXPECT_EQ(end, word.data() + word.size());
      EXPECT_EQ(back, value);  // reads back exactly
      // Without a precision, `to_chars` yields the shortest digits that read back to the same
      // float, and the fixed format rules out exponents.
      char shortest[64];
      const auto written =
          std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::fixed);
      EXPECT_EQ(word, std::string(shortest, written.ptr));  // and no digit more than needed
      expected += word;
      expected += axis == 0 ? ' ' : '\n';
    }
  }
  // `expected` is built from the printed words themselves, so this comparison checks the
  // separators: a space between x and y, a newline after y, nothing else.
  EXPECT_EQ(result.out, expected);  // one "x y" line per point
}

TEST_F(GenerateCommand, BadInputExitsWithTwoAndOneLineNamingTheArgumentAndWritesNothing) {
  struct Case {
    const char* tool;
    const char* arguments;
    const char* named;
  };
  // Some cases sit just past a limit: 16385 and 501 are refused here, while other tests run with
  // 16384 and 500. In the case with radius 0.001 each value is refused only in combination: the
  // same sides are accepted with a radius of 1.5.
  const Case cases[] = {
      {"poisson", "--width 10 --height 8 --radius 2 --seed", "--seed"},  // missing value
      {"cave", "--width ten --height 5 --seed 1", "--width"},
      {"island", "--width 8 --height 2.5 --seed 1", "--height"},
      {"maze", "--width 0 --height 5", "--width"},
      {"cave", "--width 5 --height 16385 --seed 1", "--height"},
      {"poisson", "--width 0.5 --height 8 --radius 1 --seed 1", "--width"},
      {"poisson", "--width 10 --height 8 --radius 0 --seed 1", "--radius"},
      {"poisson", "--width 10 --height 8 --radius nan --seed 1", "--radius"},
      {"poisson", "--width 16384 --height 16384 --radius 0.001 --seed 1", "--radius"},
      {"island", "--width 5 --height 5 --seed -3", "--seed"},
      {"cave", "--height 5 --seed 1", "--width"},  // required
      {"maze", "--width 5 --height 5 --bogus 1", "--bogus"},
      {"poisson", "--width 10 --height 8 --radius 2 --seed 1 --attempts 501", "--attempts"},
      {"cave", "--width 5 --height 5 --seed 1 --png=", "--png"},  // an empty name
      {"maze", "--width 5 --height 5 --png ' '", "--png"},
  };
  const fs::path picture = folder / "bad.png";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tool) + " " + c.arguments);
    // A usable `--png` comes first, so a run that wrongly went ahead would leave a file to find.
    // The last two cases therefore give `--png` twice, the blank one second.
    const Result result = Run(std::string("generate ") + c.tool + " --png '" + picture.string() +
                              "' " + c.arguments);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    ASSERT_FALSE(result.err.empty());
    // The first newline must be the last character, which means exactly one line and that it is
    // terminated.
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    EXPECT_NE(result.err.find(c.named), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(picture));
  }
}

TEST_F(GenerateCommand, GridToolsPrintTheirGeneratorsGrids) {
  Engine::LogCapture quiet;
  // Cave: the noise, automaton and small-area settings as given.
  Gridwright::WhiteNoise noise;
  noise.onChance = 0.52f;
  Gridwright::CellularAutomata automata{3, 4};
  const CellGrid cave = Gridwright::BuildCave(31, 17, 99, noise, automata, 6);
  // A cave without any cell set to 1 would make the comparison below prove little.
  ASSERT_GT(cave.Count(1), 0u);
  Result result = Run("generate cave --width 31 --height 17 --seed 99 --on-chance 0.52 --threshold 3 "
                      "--passes 4 --min-area 6");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, CellsText(cave));

  // Island: the cells, then one "x y kind angle" line per tile in placement order.
  Gridwright::IslandData data;
  // Only the size, seed and on-chance are set here and on the command line, so the match also
  // requires the command's other defaults to equal those of `IslandData`.
  data.width = 24;
  data.height = 13;
  data.seed = 8;
  data.baseNoise.onChance = 0.6f;
  const CellGrid island = Gridwright::GenerateIslandCells(data, 8);
  std::string expected = CellsText(island);
  for (const Gridwright::TilePlacement& tile : Gridwright::PlaceIslandTiles(island)) {
    expected += std::to_string(tile.x) + " " + std::to_string(tile.y) + " " +
                Gridwright::TileKindName(tile.kind) + " " + std::to_string(tile.angle) + "\n";
  }
  result = Run("generate island --width 24 --height 13 --seed 8 --on-chance 0.6 --tiles");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, expected);

  // Maze: the carver's run with its draws from the global source seeded with S.
  Engine::Random::InitState(4242);
  Gridwright::MazeSettings settings;
  settings.width = 19;
  settings.height = 11;
  settings.randomSeed = false;
  settings.maxWallsToKill = 7;
  settings.areaColorCount = 5;
  Gridwright::EngineMazeRandom random;
  Gridwright::MazeCarver carver(settings, random);
  // `Step` does the work and returns false at the end, so the empty loop runs the carver to
  // completion.
  while (carver.Step()) {
  }
  result = Run("generate maze --width 19 --height 11 --walls 7 --seed 4242");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, CellsText(carver.Cells()));
  // A seed given by the user is not echoed; the "seed" line on stderr belongs to drawn seeds.
  EXPECT_EQ(result.err, "");
}

// A seed of 0 and a missing `--seed` both make the program draw one, and the cases cover one of
// each.
TEST_F(GenerateCommand, ADrawnSeedIsPrintedAndRepeatsTheRun) {
  for (const std::string& tool : {std::string("cave --width 20 --height 10 --seed 0"),
                                  std::string("maze --width 15 --height 9")}) {
    SCOPED_TRACE(tool);
    const Result drawn = Run("generate " + tool);
    ASSERT_EQ(drawn.exitCode, 0) << drawn.err;
    ASSERT_EQ(drawn.err.rfind("seed ", 0), 0u) << drawn.err;
    // Drops the five characters of "seed " and the final newline: "seed 77\n" has 8 characters, so
    // 8 - 6 = 2 are taken from position 5, giving "77".
    const std::string seed = drawn.err.substr(5, drawn.err.size() - 6);
    EXPECT_EQ(drawn.err, "seed " + seed + "\n");
    // Removes the " --seed 0" of the cave case. The maze case has none, so `find` returns npos and
    // `substr` keeps the whole string.
    const std::string base = tool.substr(0, tool.find(" --seed"));
    const Result again = Run("generate " + base + " --seed " + seed);
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.out, drawn.out);
    // Each row is its width plus a newline: 21 * 10 = 210 characters for the cave, 16 * 9 = 144
    // for the maze.
    EXPECT_EQ(drawn.out.size(), tool[0] == 'c' ? 21u * 10u : 16u * 9u);
  }
}

// Reads four bytes, most significant first, as PNG stores its numbers: 00 00 03 C0 gives 3 * 256 +
// 192 = 960. The caller must make sure that `at + 4` is within the string. The cast matters where
// char is signed: C0 would otherwise extend to FFFFFFC0 and set all the upper bits.
uint32_t BigEndian(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

TEST_F(GenerateCommand, PngWritesAPictureOfTheExpectedSizeBesideTheText) {
  struct Case {
    const char* arguments;
    uint32_t width;
    uint32_t height;
    size_t lines;  // of text
  };
  const Case cases[] = {
      {"poisson --width 60 --height 40 --radius 2 --seed 7", 960, 640, 0},  // 16 px per unit
      {"cave --width 30 --height 12 --seed 5", 480, 192, 12},               // 16 px per cell
      {"island --width 200 --height 100 --seed 4 --tiles", 1000, 500, 0},   // 5 px per cell
      {"maze --width 1500 --height 3 --seed 1", 1500, 3, 3},                // at least 1 px
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const fs::path picture = folder / "picture.png";
    // Without this, the picture of the previous case could stand in for one that was not written.
    fs::remove(picture);
    const Result result = Run(std::string("generate ") + c.arguments + " --png '" + picture.string() + "'");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Zero means the number of lines is not fixed by the height: poisson prints one per point, and
    // `--tiles` adds one per tile.
    if (c.lines > 0) {
      EXPECT_EQ(static_cast<size_t>(std::count(result.out.begin(), result.out.end(), '\n')), c.lines);
    } else {
      EXPECT_FALSE(result.out.empty());
    }
    const std::string png = ReadWholeFile(picture);
    // 33 bytes are the 8-byte signature and the IHDR chunk: 4 for the length, 4 for the type, 13
    // of data and 4 for the checksum. That puts the type at 12, the width at 16 and the height at
    // 20.
    ASSERT_GE(png.size(), 33u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    EXPECT_EQ(BigEndian(png, 16), c.width);
    EXPECT_EQ(BigEndian(png, 20), c.height);
    // The closing IEND chunk carries no data, so its type and checksum are the last eight bytes;
    // finding it shows the file was written to its end.
    EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");
  }
}

TEST_F(GenerateCommand, CountsFarPastWhatCanMatterFinishWithTheSameResult) {
  struct Case {
    std::string huge;
    std::string enough;  // a count past the point where more changes nothing
  };
  // Both counts of a pair have the same parity, because a settled grid may still flip between two
  // states: 2147483647 goes with 1001, 2147483646 with 1000. Keep that when changing a number.
  const Case cases[] = {
      // The automaton settles long before a thousand passes; odd counts end on the same grid.
      {"cave --width 60 --height 40 --seed 4 --passes 2147483647",
       "cave --width 60 --height 40 --seed 4 --passes 1001"},
      {"island --width 50 --height 30 --seed 6 --passes 2147483646 --tiles",
       "island --width 50 --height 30 --seed 6 --passes 1000 --tiles"},
      {"cave --width 60 --height 40 --seed 4 --threshold 1 --passes 2147483647",
       "cave --width 60 --height 40 --seed 4 --threshold 1 --passes 1001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.huge);
    const Result huge = Run("generate " + c.huge);
    ASSERT_EQ(huge.exitCode, 0) << huge.err;
    const Result enough = Run("generate " + c.enough);
    ASSERT_EQ(enough.exitCode, 0) << enough.err;
    EXPECT_EQ(huge.out, enough.out);
  }
  // Every wall the attempts can reach is knocked out, and then they stop.
  const Result maze = Run("generate maze --width 30 --height 20 --walls 2147483647 --seed 9");
  ASSERT_EQ(maze.exitCode, 0) << maze.err;
  std::vector<std::string> rows = Words(maze.out);
  ASSERT_EQ(rows.size(), 20u);
  // Rows 0 and 19 are border and left out; in the others the first and last of the 30 cells stay 0
  // and the 28 between are open. Writing `y + 1 < size` avoids the wrap-around that `size - 1`
  // would have on an empty vector.
  for (size_t y = 1; y + 1 < rows.size(); ++y) EXPECT_EQ(rows[y], "0" + std::string(28, '1') + "0");
  // The sampler's attempts have a ceiling instead.
  EXPECT_EQ(Run("generate poisson --width 30 --height 20 --radius 2 --seed 1 --attempts 500").exitCode, 0);
}

// Counts the direct entries of the folder, subfolders included, and throws if the folder does not
// exist.
size_t FilesIn(const fs::path& folder) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST_F(GenerateCommand, APictureThatIsNotWrittenWholeIsAnErrorAfterTheTextAndKeepsTheOldFile) {
  const fs::path pictures = folder / "pictures";
  fs::create_directories(pictures);
  const fs::path old = pictures / "old.png";
  struct Case {
    std::string png;
    std::string before;  // shell text before the program
    const char* reason;
  };
  // For the last case, going over the `ulimit -f` size raises SIGXFSZ, which ends a process by
  // default. The empty trap makes the shell ignore it, the program inherits that, and the write
  // fails with "File too large" instead.
  const Case cases[] = {
      {(folder / "missing" / "c.png").string(), "", "No such file or directory"},
      {"/dev/full", "", "No space left on device"},
      {pictures.string(), "", "Is a directory"},
      // A disk that fills up part way through: files cannot grow past 8 kB (in 512-byte blocks).
      {old.string(), "trap '' XFSZ; ulimit -f 16; ", "File too large"},
  };
  const std::string text = ReadWholeFile(folder / "stdout.txt");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.png);
    // Writes the old picture anew for each case, so the checks below do not depend on what the
    // case before did to it.
    std::ofstream(old) << "the picture from before";
    const Result result = DelvonTesting::RunDelvon(
        "generate cave --width 64 --height 64 --seed 2 --png '" + c.png + "'", folder, c.before, "/dev/null");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_EQ(result.err.rfind("delvon: cannot write the picture to " + c.png + ": ", 0), 0u) << result.err;
    EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
    // Holds even when the write fails part way through, so the program must not truncate the
    // existing file before the new picture is complete.
    EXPECT_EQ(ReadWholeFile(old), "the picture from before");
    EXPECT_EQ(FilesIn(pictures), 1u) << "a temporary file was left behind";
  }
  // The text comes first and is all there.
  const Result result = Run("generate cave --width 4 --height 3 --seed 2 --png /dev/full");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "0000\n0000\n0000\n");
  // With room, the same picture replaces the old one.
  ASSERT_EQ(Run("generate cave --width 64 --height 64 --seed 2 --png '" + old.string() + "'").exitCode, 0);
  // The PNG signature in place of the old text shows that the file was replaced.
  EXPECT_EQ(ReadWholeFile(old).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(FilesIn(pictures), 1u);
}

TEST_F(GenerateCommand, TextThatCannotBeWrittenIsAnErrorAndNoPictureFollows) {
  struct Case {
    const char* tool;
    const char* stdoutTo;
    const char* reason;
  };
  // Each prints more than a pipe holds, so the pipe is closed while the text is still going.
  const Case cases[] = {
      {"poisson --width 600 --height 600 --radius 1.5 --seed 3", "/dev/full", "No space left on device"},
      {"cave --width 1200 --height 1000 --seed 3", "/dev/full", "No space left on device"},
      {"island --width 2 --height 2 --seed 3", "/dev/full", "No space left on device"},  // a few bytes
      {"maze --width 400 --height 400 --seed 3", "/dev/full", "No space left on device"},
      {"cave --width 1200 --height 1000 --seed 3", "| head -c1 >/dev/null", "Broken pipe"},
      {"island --width 300 --height 300 --seed 3 --tiles", "| head -c1 >/dev/null", "Broken pipe"},
  };
  const fs::path picture = folder / "picture.png";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tool) + " > " + c.stdoutTo);
    // The picture path is a valid one, so its absence below is due to the failed text and not to
    // the path.
    const Result result = DelvonTesting::RunDelvon(
        std::string("generate ") + c.tool + " --png '" + picture.string() + "'", folder, "", c.stdoutTo);
    // Writing to a pipe whose reader has gone raises SIGPIPE, which kills a process by default.
    // The program has to survive that and report the failed write, "Broken pipe", with status 1.
    EXPECT_EQ(result.signal, 0) << "ended by a signal";
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, std::string("delvon: cannot write the output: ") + c.reason + "\n");
    EXPECT_FALSE(fs::exists(picture));
  }
}

TEST_F(GenerateCommand, OutOfMemoryIsAnErrorLineNotAnAbort) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#endif
  // 400 MB of address space: the program starts in a tenth of that, the largest grids need more.
  const std::string limit = "ulimit -v 400000; ";
  // A side of 16384 passes the argument checks, and 16384 * 16384 is about 268 million cells, so
  // these runs fail on memory and not on usage.
  const char* tools[] = {
      "poisson --width 16384 --height 16384 --radius 1.5 --seed 1",
      "cave --width 16384 --height 16384 --seed 1",
      "island --width 16384 --height 16384 --seed 1 --tiles",
      "maze --width 16384 --height 16384 --seed 1",
      "cave --width 8192 --height 8192 --seed 1",  // fails part way, in the small-area fill
  };
  // Side by side, each in a folder of its own: every run fills its 400 MB before it fails.
  std::vector<std::future<Result>> runs;
  for (size_t i = 0; i < std::size(tools); ++i) {
    const fs::path own = folder / std::to_string(i);
    fs::create_directories(own);
    // The captures are copies because the task runs on after this iteration's `own` is gone.
    // `launch::async` gives each run its own thread; a deferred one would not start until `get`,
    // one after another.
    runs.push_back(std::async(std::launch::async, [own, tool = std::string(tools[i]), limit] {
      return DelvonTesting::RunDelvon("generate " + tool + " --png '" + (own / "p.png").string() + "'", own, limit,
                                      "/dev/null");
    }));
  }
  for (size_t i = 0; i < std::size(tools); ++i) {
    const std::string tool = tools[i];
    SCOPED_TRACE(tool);
    const std::string name = tool.substr(0, tool.find(' '));
    // Results are collected in starting order, so each is checked against its own tool however the
    // runs finish. `get` waits for the run and can be called once per future.
    const Result result = runs[i].get();
    // An allocation failure that nobody catches ends in abort, which would show here as a signal.
    EXPECT_EQ(result.signal, 0) << "ended by a signal: " << result.err;
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "delvon: out of memory: generate " + name + " needs more memory than there is\n");
    EXPECT_FALSE(fs::exists(folder / std::to_string(i) / "p.png"));
  }
}

}  // namespace
