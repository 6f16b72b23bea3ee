#pragma once
// The PNG pictures of the generate tools: y = 0 is the top row, as in the text. Cells are
// squares of up to 16 pixels, the longer side near 1024 pixels and at least one pixel a cell.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "generation/CellGrid.h"
#include "generation/MazeCarver.h"

namespace Delvon::App::Generate {

using Rgb = std::array<uint8_t, 3>;

// An RGB image drawn with filled rectangles and dots.
class Picture {
 public:
  // At least 1 x 1 pixels, all `background`.
  Picture(int width, int height, Engine::Color background);

  // The rectangle [x0, x1) x [y0, y1), clipped to the picture.
  void Fill(int x0, int y0, int x1, int y1, Engine::Color color);
  // Pixels whose centres lie within `radius` of (cx, cy).
  void Dot(double cx, double cy, double radius, Engine::Color color);

  // Writes the PNG whole or not at all (Engine::Frontend::WritePngFile); false with the reason
  // in `error`.
  bool WritePng(const std::string& file, std::string& error) const;

 private:
  int width;
  int height;
  std::vector<uint8_t> rgb;
};

// The cave in the cave generator's colours: its `white` where a cell is not 0, `black` where
// it is.
Picture DrawCave(const Gridwright::CellGrid& cells);

// The maze as the maze generator colours its cubes, one paint after another: every cell starts
// as a wall, and the last paint on a cell decides its colour. One byte a cell.
class MazeColours {
 public:
  MazeColours(int gridWidth, int gridHeight);
  // Cells off the grid are ignored.
  void Paint(const Gridwright::MazePaint& paint);
  Picture Draw() const;
  // The number of area colours of the gradient, for the carver's settings.
  static int AreaColourCount();

 private:
  int width;
  int height;
  std::vector<uint8_t> looks;
};

// The sampler's points as ink dots on paper, the region scaled to near 1024 pixels.
Picture DrawPoints(const std::vector<Engine::Vector2>& points, float regionWidth, float regionHeight,
                   float radius);
// Water, and on every land cell (a value other than 0) the island tile generator's tile,
// coloured by kind, with its water sides drawn as sand where the tile's rotation puts them.
Picture DrawIsland(const Gridwright::CellGrid& cells);

// Writes the picture; when it cannot, says so in one line on stderr naming the file and the
// reason, and returns 1. Returns 0 otherwise.
int WritePicture(const Picture& picture, const std::string& file);

}  // namespace Delvon::App::Generate
