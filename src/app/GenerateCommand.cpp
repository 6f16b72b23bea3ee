#include "app/GenerateCommand.h"

#include <CLI/CLI.hpp>
#include <climits>
#include <cmath>
#include <iostream>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GenerateOptions.h"
#include "app/GenerateOutput.h"
#include "app/GeneratePictures.h"
#include "app/GenerateSeed.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "generation/CaveBuilder.h"
#include "generation/IslandData.h"
#include "generation/IslandLayout.h"
#include "generation/MazeCarver.h"
#include "generation/MazeGenerator.h"
#include "generation/PoissonDiscSampler.h"
#include "generation/XorShift32.h"

namespace Delvon::App {
namespace {

using namespace Generate;

// Writes the rest of the text; a failure is the run's one error line and exit status 1.
int FinishText(Output& output) {
  std::string error;
  if (output.Finish(error)) return 0;
  std::cerr << "delvon: cannot write the output: " << error << "\n";
  return 1;
}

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
  command.add_option("--attempts", o.attempts,
                     "Candidates tried around a point before it is dropped, 0 to 500 (default 8)")
      ->type_name("K")
      ->check(WholeBetween(0, MaxAttempts));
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
  Output output;
  PrintPoints(output, points);
  if (const int status = FinishText(output); status != 0 || o.png.empty()) return status;
  return WritePicture(DrawPoints(points, o.regionWidth, o.regionHeight, o.radius), o.png);
}

// The grid tools run the generators' grid work directly rather than their components: a
// component's run is a frame task, which cannot hand an out-of-memory failure back, and it
// keeps a copy of the grid (and the island one a node reference per tile) the tools do not
// need. The text and pictures are the same.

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
  uint32_t seed = o.seed.value_or(0);
  if (seed == 0) {
    // As the cave generator draws a seed: from the global random value.
    Engine::Random::InitState(FreshSeed());
    seed = Gridwright::SeedFromRandomValue(Engine::Random::Value());
    std::cerr << "seed " << seed << "\n";
  }
  Gridwright::WhiteNoise noise;
  noise.onChance = o.onChance;
  const Gridwright::CellularAutomata automata{o.threshold, o.passes};
  Gridwright::CellGrid cells = Gridwright::BuildCave(o.width, o.height, seed, noise, automata, o.minArea);
  Output output;
  PrintCells(output, cells);
  if (const int status = FinishText(output); status != 0 || o.png.empty()) return status;
  const Picture picture = DrawCave(cells);
  cells = {};  // the grid's memory goes before the picture's encoding needs its own
  return WritePicture(picture, o.png);
}

// --- island -----------------------------------------------------------------------------------

void AddIslandOptions(CLI::App& command, GenerateOptions& o) {
  AddGridSize(command, o);
  AddSeed(command, o, "Seed of the noise")->required();
  AddNoise(command, o);
  command.add_flag("--tiles", o.tiles, "Then one \"x y kind angle\" line per placed tile");
}

int RunIsland(const GenerateOptions& o) {
  Gridwright::IslandData data;
  data.width = o.width;
  data.height = o.height;
  data.randomSeed = false;
  data.seed = o.seed.value_or(0);
  data.baseNoise.onChance = o.onChance;
  data.automata.flipThreshold = o.threshold;
  data.automata.passesToApply = o.passes;
  Gridwright::CellGrid cells = Gridwright::GenerateIslandCells(data, data.seed);
  Output output;
  PrintCells(output, cells);
  if (o.tiles) PrintTiles(output, cells);
  if (const int status = FinishText(output); status != 0 || o.png.empty()) return status;
  const Picture picture = DrawIsland(cells);
  cells = {};
  return WritePicture(picture, o.png);
}

// --- maze -------------------------------------------------------------------------------------

void AddMazeOptions(CLI::App& command, GenerateOptions& o) {
  AddGridSize(command, o);
  command.add_option("--walls", o.walls,
                     "Attempts to knock out extra walls (default 0); they stop once no wall is left "
                     "to knock out")
      ->type_name("K")
      ->check(WholeBetween(0, INT_MAX));
  AddSeed(command, o, "Seed of the global random source; drawn and printed on stderr when not given");
}

int RunMaze(const GenerateOptions& o) {
  const uint32_t seed = o.seed ? *o.seed : FreshSeed();
  if (!o.seed) std::cerr << "seed " << seed << "\n";
  // The maze generator's run: its settings, its draws from the global source (seeding that is
  // what repeats a maze), one carver step per frame to the end.
  const Gridwright::MazeGenerator generator;
  Gridwright::MazeSettings settings;
  settings.width = o.width;
  settings.height = o.height;
  settings.randomSeed = false;
  settings.seed = static_cast<int>(seed);
  settings.turnChance = generator.turnChance;
  settings.turnDirectionFlip = generator.turnDirectionFlip;
  settings.maxWallsToKill = o.walls;
  settings.areaColorCount = MazeColours::AreaColourCount();
  Engine::Random::InitState(seed);
  std::optional<MazeColours> colours;
  {
    Gridwright::EngineMazeRandom random;
    Gridwright::MazeCarver carver(settings, random);
    if (!o.png.empty()) colours.emplace(o.width, o.height);
    bool more = true;
    while (more) {
      more = carver.Step();
      if (colours) {
        for (const Gridwright::MazePaint& paint : carver.Paints()) colours->Paint(paint);
      }
    }
    Output output;
    PrintCells(output, carver.Cells());
    if (const int status = FinishText(output); status != 0 || !colours) return status;
  }  // the carver's grids go before the picture is drawn
  return WritePicture(colours->Draw(), o.png);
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
    if (options.tool != tool.name) continue;
    try {
      return tool.run(options);
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {  // a vector asked for more than it can hold
    }
    std::cerr << "delvon: out of memory: generate " << tool.name << " needs more memory than there is\n";
    return 1;
  }
  return UsageError;  // parsing requires a tool
}

}  // namespace Delvon::App
