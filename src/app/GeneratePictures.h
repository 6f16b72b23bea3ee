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
#include "generation/IslandLayout.h"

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

  bool WritePng(const std::string& file) const;

 private:
  int width;
  int height;
  std::vector<uint8_t> rgb;
};

// The colour of every cell as a tool's generator paints it.
class CellColours {
 public:
  void Reset(int gridWidth, int gridHeight, Engine::Color color);
  // Cells off the grid are ignored.
  void Set(Gridwright::GridPosition p, Engine::Color color);
  Picture Draw() const;

 private:
  int width = 0;
  int height = 0;
  std::vector<Rgb> colours;
};

// The sampler's points as ink dots on paper, the region scaled to near 1024 pixels.
Picture DrawPoints(const std::vector<Engine::Vector2>& points, float regionWidth, float regionHeight,
                   float radius);
// Water, and the placed tiles coloured by kind with their water sides drawn as sand where the
// tile's rotation puts them.
Picture DrawIsland(const Gridwright::CellGrid& cells, const std::vector<Gridwright::TilePlacement>& tiles);

// Writes the picture; when it cannot, says so on stderr and returns 1. Returns 0 otherwise.
int WritePicture(const Picture& picture, const std::string& file);

}  // namespace Delvon::App::Generate
