#pragma once
// The text the generate tools print on stdout: grids as rows of digits, points and tile
// placements one per line, gathered and written in large pieces.
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "generation/CellGrid.h"
#include "generation/IslandLayout.h"

namespace Delvon::App::Generate {

// Collects stdout text and writes it in large pieces.
class Output {
 public:
  ~Output() { Flush(); }
  std::string& Text() {
    if (text.size() > (1u << 20)) Flush();
    return text;
  }
  void Flush();

 private:
  std::string text;
};

// One line per row y, the digit of each cell x = 0 .. W - 1 ('?' for a value outside 0 .. 9).
void PrintCells(Output& output, const Gridwright::CellGrid& cells);
// One "x y" line per point, each the shortest decimal that reads back as that float.
void PrintPoints(Output& output, const std::vector<Engine::Vector2>& points);
// One "x y kind angle" line per tile, in placement order.
void PrintTiles(Output& output, const std::vector<Gridwright::TilePlacement>& tiles);

}  // namespace Delvon::App::Generate
