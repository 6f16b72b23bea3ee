#pragma once
// The options of `delvon generate`: the values parsing fills, the checks that reject bad input
// with one message each, and the option groups several tools share.
#include <cstdint>
#include <optional>
#include <string>

#include "generation/CellularAutomata.h"
#include "generation/WhiteNoise.h"

namespace CLI {
class App;
class Option;
class Validator;
}  // namespace CLI

namespace Delvon::App {

struct GenerateOptions {
  std::string tool;  // the tool given: "poisson", "cave", "island" or "maze"
  // poisson
  float regionWidth = 0;
  float regionHeight = 0;
  float radius = 0;
  int attempts = 8;
  // grids
  int width = 0;
  int height = 0;
  float onChance = Gridwright::WhiteNoise{}.onChance;
  int threshold = Gridwright::CellularAutomata{}.flipThreshold;
  int passes = Gridwright::CellularAutomata{}.passesToApply;
  int minArea = 4;
  int walls = 0;
  bool tiles = false;
  // every tool
  std::optional<uint32_t> seed;  // required by all but the maze
  std::string png;
  bool log = false;
};

namespace Generate {

// The largest side of a grid or a sampler's region.
constexpr int MaxGridSide = 16384;
// The most candidates the sampler may try around a point. Past a few hundred failed tries the
// ring around a point is as good as full, while every dropped point costs them all.
constexpr int MaxAttempts = 500;

// Checks with one message each, which CLI11 prefixes with the option's name: a whole number in
// [min, max] ...
CLI::Validator WholeBetween(long long min, long long max);
// ... and a finite number in [min, max], or in (min, max] with `aboveMin`.
CLI::Validator RealBetween(double min, double max, bool aboveMin = false);

// --width W and --height H of a grid tool, both required.
void AddGridSize(CLI::App& command, GenerateOptions& options);
// --seed S with the tool's own help; the caller says whether it is required.
CLI::Option* AddSeed(CLI::App& command, GenerateOptions& options, const std::string& help);
// --on-chance, --threshold and --passes of the tools that start from noise and smooth it.
void AddNoise(CLI::App& command, GenerateOptions& options);
// --png and --log, last on every tool.
void AddPictureAndLog(CLI::App& command, GenerateOptions& options);

}  // namespace Generate
}  // namespace Delvon::App
