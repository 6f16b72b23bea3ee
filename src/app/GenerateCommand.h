#pragma once
// `delvon generate poisson|cave|island|maze`: the scene editor's grid tools as commands. Each
// prints its result on stdout and, with --png FILE, draws it; bad input is a usage error
// (exit 2, one line naming the argument) and nothing is written.
//
//   poisson --width W --height H --radius R --seed S [--attempts K]
//       the Poisson-disc sampler from the xorshift32 state S as given; one accepted point per
//       line in output order, "x y", each the shortest decimal that reads back as that float
//   cave --width W --height H --seed S [--on-chance P] [--threshold T] [--passes N] [--min-area A]
//       the cellular cave generator with that seed (0 draws one and prints "seed N" on stderr);
//       H lines, line k holding the W digits of cells[x][k], x = 0 .. W - 1
//   island --width W --height H --seed S [--on-chance P] [--threshold T] [--passes N] [--tiles]
//       the island tile generator on island data with those settings; the cells as above, then
//       with --tiles one line per placed tile in placement order: "x y kind angle"
//   maze --width W --height H [--walls K] [--seed S]
//       the maze generator's run, one carver step per frame, to its end, its draws from the
//       global random source seeded with S (drawn and printed as "seed N" on stderr when not
//       given); the final cells as above
//
// Sizes are 1 .. 16384 (W and H of the sampler are real numbers), R is above 0, seeds are
// 0 .. 4294967295, the sampler's K is 0 .. 500 and the maze's K is 0 or more. --log shows the
// tools' engine log lines on stderr. No count costs more than what can change the result: the
// smoothing passes stop once the grid stays the same or flips between two grids, and the
// maze's wall-kill attempts once no wall is left where they can land.
//
// Pictures: y = 0 is the top row, as in the text. Points are dots; cells are squares of up to 16
// pixels (the longer side near 1024 pixels, at least one pixel per cell) in the generator's
// colours; the maze in its final colours; island tiles coloured by kind with their water sides
// drawn where the tile's rotation puts them. A picture replaces FILE only once it is written
// whole (Engine::Frontend::WritePngFile).
//
// The text comes first; when it is not all written (a full disk, a closed pipe) the run ends
// there, with no picture. Out of memory ends a run with one line too.
#include "app/GenerateOptions.h"

namespace CLI {
class App;
}  // namespace CLI

namespace Delvon::App {

// Adds the `generate` subcommand and its tools to `app`; parsing fills `options`.
CLI::App* AddGenerateCommand(CLI::App& app, GenerateOptions& options);

// Runs the parsed tool. Returns the exit status: 0, 2 for input that parsing could not judge (a
// radius too small for its region), 1 when the text or the picture is not written whole or
// memory runs out (after one line on stderr).
int RunGenerate(const GenerateOptions& options);

}  // namespace Delvon::App
