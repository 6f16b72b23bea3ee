#include "app/GenerateCommand.h"

#include <stb_image_write.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/host/HeadlessHost.h"
#include "engine/math/Color.h"
#include "generation/CellGrid.h"
#include "generation/CellularGenerator.h"
#include "generation/IslandData.h"
#include "generation/IslandGenerator.h"
#include "generation/IslandLayout.h"
#include "generation/MazeGenerator.h"
#include "generation/PoissonDiscSampler.h"
#include "generation/XorShift32.h"

namespace Delvon::App {
namespace {

using Engine::Color;
using Gridwright::CellGrid;
using Gridwright::GridPosition;

constexpr int MaxGridSide = 16384;

// --- Validators: one message each, which CLI11 prefixes with the option's name ---------------

template <class T>
std::optional<T> ParseWhole(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> ParseReal(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string RealText(double value) {
  char digits[32];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  return std::string(digits, result.ptr);
}

CLI::Validator WholeBetween(long long min, long long max) {
  return CLI::Validator(
      [min, max](std::string& text) -> std::string {
        const std::optional<long long> value = ParseWhole<long long>(text);
        if (!value) return text + " is not a whole number";
        if (*value < min) return text + " is below " + std::to_string(min);
        if (*value > max) return text + " is above " + std::to_string(max);
        return {};
      },
      "");
}

// A finite number in [min, max], or in (min, max] with `aboveMin`.
CLI::Validator RealBetween(double min, double max, bool aboveMin = false) {
  return CLI::Validator(
      [min, max, aboveMin](std::string& text) -> std::string {
        const std::optional<double> value = ParseReal(text);
        if (!value || !std::isfinite(*value)) return text + " is not a finite number";
        if (aboveMin && !(*value > min)) return text + " is not above " + RealText(min);
        if (*value < min) return text + " is below " + RealText(min);
        if (*value > max) return text + " is above " + RealText(max);
        return {};
      },
      "");
}

// --- Text output ------------------------------------------------------------------------------

// Collects stdout text and writes it in large pieces.
class Output {
 public:
  ~Output() { Flush(); }
  std::string& Text() {
    if (text.size() > (1u << 20)) Flush();
    return text;
  }
  void Flush() {
    if (!text.empty()) std::fwrite(text.data(), 1, text.size(), stdout);
    text.clear();
  }

 private:
  std::string text;
};

// The shortest digits that read back as the same float, never in exponent form.
void AppendFloat(std::string& out, float value) {
  char digits[64];
  const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
  out.append(digits, result.ptr);
}

void AppendInt(std::string& out, long long value) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, result.ptr);
}

void PrintCells(Output& output, const CellGrid& cells) {
  for (int y = 0; y < cells.Height(); ++y) {
    std::string& out = output.Text();
    for (int x = 0; x < cells.Width(); ++x) {
      const int value = cells(x, y);
      out.push_back(value >= 0 && value <= 9 ? static_cast<char>('0' + value) : '?');
    }
    out.push_back('\n');
  }
}

// --- Pictures ---------------------------------------------------------------------------------

using Rgb = std::array<uint8_t, 3>;

Rgb ToRgb(Color c) {
  auto channel = [](float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 255.0f));
  };
  return {channel(c.r), channel(c.g), channel(c.b)};
}

constexpr Color Water(0.16f, 0.42f, 0.75f);
constexpr Color Sand(0.93f, 0.84f, 0.60f);
constexpr Color FullLand(0.36f, 0.68f, 0.28f);
constexpr Color StraightLand(0.50f, 0.76f, 0.34f);
constexpr Color CornerLand(0.66f, 0.80f, 0.38f);
constexpr Color Paper(0.97f, 0.97f, 0.95f);
constexpr Color Ink(0.10f, 0.18f, 0.45f);

class Picture {
 public:
  Picture(int width, int height, Color background)
      : width(std::max(width, 1)), height(std::max(height, 1)),
        rgb(static_cast<size_t>(this->width) * static_cast<size_t>(this->height) * 3) {
    Fill(0, 0, this->width, this->height, background);
  }

  // The rectangle [x0, x1) x [y0, y1), clipped to the picture.
  void Fill(int x0, int y0, int x1, int y1, Color color) {
    const Rgb c = ToRgb(color);
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width);
    y1 = std::min(y1, height);
    for (int y = y0; y < y1; ++y) {
      uint8_t* row = rgb.data() + (static_cast<size_t>(y) * static_cast<size_t>(width)) * 3;
      for (int x = x0; x < x1; ++x) std::copy(c.begin(), c.end(), row + static_cast<size_t>(x) * 3);
    }
  }

  // Pixels whose centres lie within `radius` of (cx, cy).
  void Dot(double cx, double cy, double radius, Color color) {
    const Rgb c = ToRgb(color);
    const int x0 = std::max(static_cast<int>(std::floor(cx - radius)), 0);
    const int x1 = std::min(static_cast<int>(std::ceil(cx + radius)), width - 1);
    const int y0 = std::max(static_cast<int>(std::floor(cy - radius)), 0);
    const int y1 = std::min(static_cast<int>(std::ceil(cy + radius)), height - 1);
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const double dx = x + 0.5 - cx;
        const double dy = y + 0.5 - cy;
        if (dx * dx + dy * dy <= radius * radius) {
          std::copy(c.begin(), c.end(),
                    rgb.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 3);
        }
      }
    }
  }

  bool WritePng(const std::string& file) const {
    return stbi_write_png(file.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
  }

 private:
  int width;
  int height;
  std::vector<uint8_t> rgb;
};

// Square pixels per cell: the longer side near 1024 pixels, 1 to 16 per cell.
int CellPixels(int width, int height) { return std::clamp(1024 / std::max({width, height, 1}), 1, 16); }

// The colour of every cell as a tool's generator paints it.
class CellColours {
 public:
  void Reset(int gridWidth, int gridHeight, Color color) {
    width = gridWidth;
    height = gridHeight;
    colours.assign(static_cast<size_t>(width) * static_cast<size_t>(height), ToRgb(color));
  }
  void Set(GridPosition p, Color color) {
    if (p.x < 0 || p.x >= width || p.y < 0 || p.y >= height) return;
    colours[Gridwright::CubeIndex(p.x, p.y, height)] = ToRgb(color);
  }
  Picture Draw() const {
    const int p = CellPixels(width, height);
    Picture picture(width * p, height * p, Color::Black());
    for (int x = 0; x < width; ++x) {
      for (int y = 0; y < height; ++y) {
        const Rgb& c = colours[Gridwright::CubeIndex(x, y, height)];
        picture.Fill(x * p, y * p, (x + 1) * p, (y + 1) * p,
                     Color(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f));
      }
    }
    return picture;
  }

 private:
  int width = 0;
  int height = 0;
  std::vector<Rgb> colours;
};

int WritePicture(const Picture& picture, const std::string& file) {
  if (picture.WritePng(file)) return 0;
  std::cerr << "delvon: cannot write the picture to " << file << "\n";
  return 1;
}

// --- The generators as tools: they show their grids in pictures instead of cubes or tiles ------
// (a cube node per cell would cost memory by the cell and, on a running host, time by the cell
// in every frame of the maze's long run).

class CaveTool final : public Gridwright::CellularGenerator {
 public:
  CellColours* colours = nullptr;  // null: no picture asked for

 protected:
  void CreateInitialObjects() override {
    cells = CellGrid(width, height);
    gos.clear();
    if (colours) colours->Reset(width, height, black);
  }
  void SetMaterial(GridPosition position, Color material) override {
    if (colours) colours->Set(position, material);
  }
};

class MazeTool final : public Gridwright::MazeGenerator {
 public:
  CellColours* colours = nullptr;

 protected:
  void CreateInitialObjects() override {
    cells = CellGrid(width, height);
    gos.clear();
    if (colours) colours->Reset(width, height, wallMaterial);
  }
  void SetMaterial(GridPosition position, Color material) override {
    if (colours) colours->Set(position, material);
  }
};

class IslandTool final : public Gridwright::IslandGenerator {
 protected:
  Engine::Node* InstantiateTile(const Engine::Template<Engine::Node>&, int, int,
                                Engine::Quaternion) override {
    return nullptr;
  }
};

// A headless run of an empty scene for the tools' components and frame tasks.
class ToolHost {
 public:
  ToolHost() {
    Engine::SceneManager::Register(0, "GeneratorTools", [](Engine::Scene&) {});
    host.Start(0);
  }
  Engine::HeadlessHost& Host() { return host; }

 private:
  Engine::HeadlessHost host;
};

// A seed from the clock, for runs that were given none.
uint32_t FreshSeed() {
  uint64_t h = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  h ^= static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) << 1;
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  return static_cast<uint32_t>(h);
}

// --- The tools --------------------------------------------------------------------------------

int RunPoisson(const GenerateOptions& o) {
  // The sampler needs a background grid of (W / cell) x (H / cell) cells; refuse a radius that
  // would ask for more than it takes instead of printing nothing.
  const float cellSize = o.radius / 1.4142135f;
  const double columns = std::ceil(static_cast<double>(o.regionWidth) / cellSize);
  const double rows = std::ceil(static_cast<double>(o.regionHeight) / cellSize);
  if (columns * rows > static_cast<double>(Corvane::Distributions::PoissonDiscSampler::MaxGridCells)) {
    std::cerr << "delvon: --radius: " << o.radius << " is too small for a " << o.regionWidth
              << " x " << o.regionHeight << " region (see delvon generate poisson --help)\n";
    return UsageError;
  }
  std::vector<Engine::Vector2> points;
  Delvon::XorShift32 prng{o.seed.value_or(0)};  // the state as given, not stepped
  Corvane::Distributions::PoissonDiscSampler::GeneratePoints(
      o.radius, {o.regionWidth, o.regionHeight}, points, prng, o.attempts);
  {
    Output output;
    for (const Engine::Vector2& p : points) {
      std::string& out = output.Text();
      AppendFloat(out, p.x);
      out.push_back(' ');
      AppendFloat(out, p.y);
      out.push_back('\n');
    }
  }
  if (o.png.empty()) return 0;
  const double scale = std::min(16.0, 1024.0 / std::max(o.regionWidth, o.regionHeight));
  Picture picture(static_cast<int>(std::ceil(o.regionWidth * scale)),
                  static_cast<int>(std::ceil(o.regionHeight * scale)), Paper);
  const double dot = std::clamp(o.radius * scale * 0.25, 1.0, 4.0);
  for (const Engine::Vector2& p : points) picture.Dot(p.x * scale, p.y * scale, dot, Ink);
  return WritePicture(picture, o.png);
}

int RunCave(const GenerateOptions& o) {
  ToolHost tools;
  CellColours colours;
  auto* cave = Engine::Node::Create("Cave")->AddComponent<CaveTool>();
  cave->colours = o.png.empty() ? nullptr : &colours;
  cave->width = o.width;
  cave->height = o.height;
  cave->randomSeed = false;
  cave->seed = o.seed.value_or(0);
  cave->baseNoise.onChance = o.onChance;
  cave->automata.flipThreshold = o.threshold;
  cave->automata.passesToApply = o.passes;
  cave->minAreaSize = o.minArea;
  if (cave->seed == 0) Engine::Random::InitState(FreshSeed());  // the cave draws its seed from it
  cave->StartTask(cave->Generate());
  if (o.seed.value_or(0) == 0) std::cerr << "seed " << cave->seed << "\n";
  {
    Output output;
    PrintCells(output, cave->cells);
  }
  return o.png.empty() ? 0 : WritePicture(colours.Draw(), o.png);
}

// The world direction of a tile's local direction (lx, lz) under the turn (0, angle, 0), which
// takes +Z toward +X; angles are multiples of 90 degrees.
GridPosition Turn(GridPosition local, int angle) {
  const int quarter = ((angle / 90) % 4 + 4) % 4;
  static constexpr int Sin[4] = {0, 1, 0, -1};
  static constexpr int Cos[4] = {1, 0, -1, 0};
  return {local.x * Cos[quarter] + local.y * Sin[quarter],
          -local.x * Sin[quarter] + local.y * Cos[quarter]};
}

Picture DrawIsland(const CellGrid& cells, const std::vector<Gridwright::TilePlacement>& tiles) {
  const int p = CellPixels(cells.Width(), cells.Height());
  Picture picture(cells.Width() * p, cells.Height() * p, Water);
  const int strip = std::max(1, p / 4);
  for (const Gridwright::TilePlacement& tile : tiles) {
    const int x0 = tile.x * p, y0 = tile.y * p, x1 = x0 + p, y1 = y0 + p;
    Color land = FullLand;
    std::vector<GridPosition> waterSides;  // in the tile's own axes (x, z)
    if (tile.kind == Gridwright::TileKind::Straight) {
      land = StraightLand;
      waterSides = {{0, -1}};
    } else if (tile.kind == Gridwright::TileKind::Corner) {
      land = CornerLand;
      waterSides = {{-1, 0}, {0, -1}};
    }
    picture.Fill(x0, y0, x1, y1, land);
    if (p < 4) continue;  // too small for the sides to show
    for (const GridPosition side : waterSides) {
      // World +X is right, world +Z (grid y) is down.
      const GridPosition d = Turn(side, tile.angle);
      if (d.x < 0) picture.Fill(x0, y0, x0 + strip, y1, Sand);
      if (d.x > 0) picture.Fill(x1 - strip, y0, x1, y1, Sand);
      if (d.y < 0) picture.Fill(x0, y0, x1, y0 + strip, Sand);
      if (d.y > 0) picture.Fill(x0, y1 - strip, x1, y1, Sand);
    }
  }
  return picture;
}

int RunIsland(const GenerateOptions& o) {
  ToolHost tools;
  Gridwright::IslandData data;
  data.width = o.width;
  data.height = o.height;
  data.randomSeed = false;
  data.seed = o.seed.value_or(0);
  data.baseNoise.onChance = o.onChance;
  data.automata.flipThreshold = o.threshold;
  data.automata.passesToApply = o.passes;
  auto* island = Engine::Node::Create("Island")->AddComponent<IslandTool>();
  island->islandData = &data;
  island->Generate();
  {
    Output output;
    PrintCells(output, island->cells);
    if (o.tiles) {
      for (const Gridwright::TilePlacement& tile : island->Placements()) {
        std::string& out = output.Text();
        AppendInt(out, tile.x);
        out.push_back(' ');
        AppendInt(out, tile.y);
        out.push_back(' ');
        out += Gridwright::TileKindName(tile.kind);
        out.push_back(' ');
        AppendInt(out, tile.angle);
        out.push_back('\n');
      }
    }
  }
  return o.png.empty() ? 0 : WritePicture(DrawIsland(island->cells, island->Placements()), o.png);
}

int RunMaze(const GenerateOptions& o) {
  ToolHost tools;
  const uint32_t seed = o.seed ? *o.seed : FreshSeed();
  if (!o.seed) std::cerr << "seed " << seed << "\n";
  CellColours colours;
  auto* maze = Engine::Node::Create("Maze")->AddComponent<MazeTool>();
  maze->colours = o.png.empty() ? nullptr : &colours;
  maze->width = o.width;
  maze->height = o.height;
  maze->maxWallsToKill = o.walls;
  // The run draws only from the global source: seeding it is what repeats a maze, and the
  // seed field shows which seed that was.
  maze->randomSeed = false;
  maze->seed = static_cast<int>(seed);
  Engine::Random::InitState(seed);
  const Engine::TaskId run = maze->StartTask(maze->Generate());
  while (maze->IsTaskRunning(run)) tools.Host().Frame();
  {
    Output output;
    PrintCells(output, maze->cells);
  }
  return o.png.empty() ? 0 : WritePicture(colours.Draw(), o.png);
}

}  // namespace

CLI::App* AddGenerateCommand(CLI::App& app, GenerateOptions& o) {
  CLI::App* generate =
      app.add_subcommand("generate", "Run a grid tool of the scene editor: print the result, draw it with --png");
  generate->require_subcommand(1, 1);

  const auto tool = [&o, generate](const std::string& name, const std::string& description) {
    CLI::App* command = generate->add_subcommand(name, description);
    command->callback([&o, name] { o.tool = name; });
    return command;
  };
  const auto finish = [&o](CLI::App* command) {
    command->add_option("--png", o.png, "Also draw the result into this PNG file")->type_name("FILE");
    command->add_flag("--log", o.log, "Show the tool's log lines on stderr");
  };
  const auto gridSize = [&o](CLI::App* command) {
    command->add_option("--width", o.width, "Cells along x, 1 to 16384")
        ->type_name("W")
        ->required()
        ->check(WholeBetween(1, MaxGridSide));
    command->add_option("--height", o.height, "Cells along y, 1 to 16384")
        ->type_name("H")
        ->required()
        ->check(WholeBetween(1, MaxGridSide));
  };
  const auto seed = [&o](CLI::App* command, const std::string& help) {
    return command->add_option("--seed", o.seed, help)->type_name("S")->check(WholeBetween(0, UINT32_MAX));
  };
  const auto noise = [&o](CLI::App* command) {
    command->add_option("--on-chance", o.onChance, "Chance that an inner cell starts open (default 0.5)")
        ->type_name("P")
        ->check(RealBetween(-HUGE_VAL, HUGE_VAL));
    command->add_option("--threshold", o.threshold, "A cell opens when its 3 x 3 count is above this (default 4)")
        ->type_name("T")
        ->check(WholeBetween(INT_MIN, INT_MAX));
    command->add_option("--passes", o.passes, "Smoothing passes (default 3)")
        ->type_name("N")
        ->check(WholeBetween(INT_MIN, INT_MAX));
  };

  CLI::App* poisson = tool("poisson", "Poisson-disc points: one \"x y\" line per point, in output order");
  poisson->add_option("--width", o.regionWidth, "Region width, 1 to 16384")
      ->type_name("W")
      ->required()
      ->check(RealBetween(1, MaxGridSide));
  poisson->add_option("--height", o.regionHeight, "Region height, 1 to 16384")
      ->type_name("H")
      ->required()
      ->check(RealBetween(1, MaxGridSide));
  poisson->add_option("--radius", o.radius, "Least distance between points, above 0")
      ->type_name("R")
      ->required()
      ->check(RealBetween(0, 1e30, true));
  seed(poisson, "The xorshift32 state to start from, as given")->required();
  poisson->add_option("--attempts", o.attempts, "Candidates tried around a point before it is dropped (default 8)")
      ->type_name("K")
      ->check(WholeBetween(0, INT_MAX));
  finish(poisson);

  CLI::App* cave = tool("cave", "Cellular cave: H lines of W digits, 1 open, 0 solid");
  gridSize(cave);
  seed(cave, "Seed of the noise; 0 draws one and prints it on stderr")->required();
  noise(cave);
  cave->add_option("--min-area", o.minArea, "Open areas with fewer cells are filled in (default 4)")
      ->type_name("A")
      ->check(WholeBetween(INT_MIN, INT_MAX));
  finish(cave);

  CLI::App* island = tool("island", "Island tiles: H lines of W digits, 1 land, 0 water; --tiles lists the tiles");
  gridSize(island);
  seed(island, "Seed of the noise")->required();
  noise(island);
  island->add_flag("--tiles", o.tiles, "Then one \"x y kind angle\" line per placed tile");
  finish(island);

  CLI::App* maze = tool("maze", "Maze run frame by frame: H lines of W digits, 1 floor, 0 wall");
  gridSize(maze);
  maze->add_option("--walls", o.walls, "Attempts to knock out extra walls (default 0)")
      ->type_name("K")
      ->check(WholeBetween(0, INT_MAX));
  seed(maze, "Seed of the global random source; drawn and printed on stderr when not given");
  finish(maze);
  return generate;
}

int RunGenerate(const GenerateOptions& options) {
  Engine::Log::SetEcho(options.log);
  if (options.tool == "poisson") return RunPoisson(options);
  if (options.tool == "cave") return RunCave(options);
  if (options.tool == "island") return RunIsland(options);
  if (options.tool == "maze") return RunMaze(options);
  return UsageError;  // parsing requires a tool
}

}  // namespace Delvon::App
