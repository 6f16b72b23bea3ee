#include "app/GenerateCommand.h"

#include <CLI/CLI.hpp>
#include <climits>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GenerateHost.h"
#include "app/GenerateOptions.h"
#include "app/GenerateOutput.h"
#include "app/GeneratePictures.h"
#include "app/GenerateTools.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "generation/IslandData.h"
#include "generation/PoissonDiscSampler.h"
#include "generation/XorShift32.h"

namespace Delvon::App {
namespace {

using namespace Generate;

// --- poisson ----------------------------------------------------------------------------------

void AddPoissonOptions(CLI::App& command, GenerateOptions& o) {
  command.add_option("--width", o.regionWidth, "Region width, 1 to 16384")
      ->type_name("W")
      ->required()
      ->check(RealBetween(1, MaxGridSide));
  command.add_option("--height", o.regionHeight, "Region height, 1 to 16384")
      ->type_name("H")
      ->required()
      ->check(RealBetween(1, MaxGridSide));
  command.add_option("--radius", o.radius, "Least distance between points, above 0")
      ->type_name("R")
      ->required()
      ->check(RealBetween(0, 1e30, true));
  AddSeed(command, o, "The xorshift32 state to start from, as given")->required();
  command.add_option("--attempts", o.attempts, "Candidates tried around a point before it is dropped (default 8)")
      ->type_name("K")
      ->check(WholeBetween(0, INT_MAX));
}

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
    PrintPoints(output, points);
  }
  if (o.png.empty()) return 0;
  return WritePicture(DrawPoints(points, o.regionWidth, o.regionHeight, o.radius), o.png);
}

// --- cave -------------------------------------------------------------------------------------

void AddCaveOptions(CLI::App& command, GenerateOptions& o) {
  AddGridSize(command, o);
  AddSeed(command, o, "Seed of the noise; 0 draws one and prints it on stderr")->required();
  AddNoise(command, o);
  command.add_option("--min-area", o.minArea, "Open areas with fewer cells are filled in (default 4)")
      ->type_name("A")
      ->check(WholeBetween(INT_MIN, INT_MAX));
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

// --- island -----------------------------------------------------------------------------------

void AddIslandOptions(CLI::App& command, GenerateOptions& o) {
  AddGridSize(command, o);
  AddSeed(command, o, "Seed of the noise")->required();
  AddNoise(command, o);
  command.add_flag("--tiles", o.tiles, "Then one \"x y kind angle\" line per placed tile");
}

int RunIsland(const GenerateOptions& o) {
  ToolHost tools;
  auto data = std::make_shared<Gridwright::IslandData>();
  data->width = o.width;
  data->height = o.height;
  data->randomSeed = false;
  data->seed = o.seed.value_or(0);
  data->baseNoise.onChance = o.onChance;
  data->automata.flipThreshold = o.threshold;
  data->automata.passesToApply = o.passes;
  auto* island = Engine::Node::Create("Island")->AddComponent<IslandTool>();
  island->islandData = data;
  island->Generate();
  {
    Output output;
    PrintCells(output, island->cells);
    if (o.tiles) PrintTiles(output, island->Placements());
  }
  return o.png.empty() ? 0 : WritePicture(DrawIsland(island->cells, island->Placements()), o.png);
}

// --- maze -------------------------------------------------------------------------------------

void AddMazeOptions(CLI::App& command, GenerateOptions& o) {
  AddGridSize(command, o);
  command.add_option("--walls", o.walls, "Attempts to knock out extra walls (default 0)")
      ->type_name("K")
      ->check(WholeBetween(0, INT_MAX));
  AddSeed(command, o, "Seed of the global random source; drawn and printed on stderr when not given");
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

// --- The list -----------------------------------------------------------------------------------

// A tool: its own options (--png and --log follow on every tool) and its run.
struct Tool {
  const char* name;
  const char* description;
  void (*addOptions)(CLI::App& command, GenerateOptions& options);
  int (*run)(const GenerateOptions& options);
};

// In the order `generate --help` lists them.
constexpr Tool Tools[] = {
    {"poisson", "Poisson-disc points: one \"x y\" line per point, in output order",
     AddPoissonOptions, RunPoisson},
    {"cave", "Cellular cave: H lines of W digits, 1 open, 0 solid",
     AddCaveOptions, RunCave},
    {"island", "Island tiles: H lines of W digits, 1 land, 0 water; --tiles lists the tiles",
     AddIslandOptions, RunIsland},
    {"maze", "Maze run frame by frame: H lines of W digits, 1 floor, 0 wall",
     AddMazeOptions, RunMaze},
};

}  // namespace

CLI::App* AddGenerateCommand(CLI::App& app, GenerateOptions& o) {
  CLI::App* generate =
      app.add_subcommand("generate", "Run a grid tool of the scene editor: print the result, draw it with --png");
  generate->require_subcommand(1, 1);
  for (const Tool& tool : Tools) {
    CLI::App* command = generate->add_subcommand(tool.name, tool.description);
    command->callback([&o, name = std::string(tool.name)] { o.tool = name; });
    tool.addOptions(*command, o);
    AddPictureAndLog(*command, o);
  }
  return generate;
}

int RunGenerate(const GenerateOptions& options) {
  Engine::Log::SetEcho(options.log);
  for (const Tool& tool : Tools) {
    if (options.tool == tool.name) return tool.run(options);
  }
  return UsageError;  // parsing requires a tool
}

}  // namespace Delvon::App
