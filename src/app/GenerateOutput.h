#pragma once
// The text the generate tools print on stdout: grids as rows of digits, points and tile
// placements one per line, gathered and written in large pieces.
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "generation/CellGrid.h"

namespace Delvon::App::Generate {

// Collects stdout text and writes it in large pieces. After a write fails (a full disk, a
// closed pipe) the rest of the text is dropped; Finish() says whether all of it got out.
class Output {
 public:
  std::string& Text() {
    if (text.size() > (1u << 20)) Flush();
    return text;
  }
  // Writes what is left and flushes stdout. False, with the reason in `error`, when any of the
  // text was not written.
  bool Finish(std::string& error);

 private:
  void Flush();

  std::string text;
  int failure = 0;  // errno of the first failed write; 0 while every write got out
};

// One line per row y, the digit of each cell x = 0 .. W - 1 ('?' for a value outside 0 .. 9).
void PrintCells(Output& output, const Gridwright::CellGrid& cells);
// One "x y" line per point, each the shortest decimal that reads back as that float.
void PrintPoints(Output& output, const std::vector<Engine::Vector2>& points);
// The island tile generator's placements on `cells`, one "x y kind angle" line per land cell
// (a value other than 0), x outer and y inner as the generator places them.
void PrintTiles(Output& output, const Gridwright::CellGrid& cells);

}  // namespace Delvon::App::Generate
