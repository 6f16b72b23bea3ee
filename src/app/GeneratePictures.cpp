/*
 * Turns generator results into RGB pictures held in memory and writes them as PNG files. The cave,
 * maze and island are drawn as one square block per cell, the sampler's points as dots at a common
 * scale. The maze is gathered first: Paint keeps one look byte per cell, and Draw later looks each
 * byte up in MazePalette. Colours become bytes in ToRgb, whichever way they are drawn.
 */
#include "app/GeneratePictures.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "frontend/Screenshot.h"
#include "generation/CellularGenerator.h"
#include "generation/GeneratorBase.h"
#include "generation/IslandLayout.h"
#include "generation/MazeGenerator.h"

namespace Delvon::App::Generate {
namespace {

using Engine::Color;
using Gridwright::CellGrid;
using Gridwright::GridPosition;

// Clamps to 0 .. 1 and rounds to the nearest byte, so 0.16 gives 40.8 and then 41. Infinities and
// NaN become 0 first, since lround has no defined result for NaN.
Rgb ToRgb(Color c) {
  auto channel = [](float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 255.0f));
  };
  return {channel(c.r), channel(c.g), channel(c.b)};
}

// Undoes ToRgb exactly for a byte: 41 / 255 times 255 rounds to 41 again.
Color FromRgb(const Rgb& c) { return Color(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f); }

// These colours belong to the island and point pictures; the cave and the maze take theirs from
// their generators.
constexpr Color Water(0.16f, 0.42f, 0.75f);
constexpr Color Sand(0.93f, 0.84f, 0.60f);
constexpr Color FullLand(0.36f, 0.68f, 0.28f);
constexpr Color StraightLand(0.50f, 0.76f, 0.34f);
constexpr Color CornerLand(0.66f, 0.80f, 0.38f);
constexpr Color Paper(0.97f, 0.97f, 0.95f);
constexpr Color Ink(0.10f, 0.18f, 0.45f);

// Square pixels per cell: the longer side near 1024 pixels, 1 to 16 per cell.
int CellPixels(int width, int height) { return std::clamp(1024 / std::max({width, height, 1}), 1, 16); }

// The world direction of a tile's local direction (lx, lz) under the turn (0, angle, 0), which
// takes +Z toward +X; angles are multiples of 90 degrees.
GridPosition Turn(GridPosition local, int angle) {
  // Brings any multiple of 90 into 0 .. 3, negative ones too: -90 gives -1, then 3, and 450 gives
  // 5, then 1. Without the added 4, a negative angle would index before the tables.
  const int quarter = ((angle / 90) % 4 + 4) % 4;
  static constexpr int Sin[4] = {0, 1, 0, -1};
  static constexpr int Cos[4] = {1, 0, -1, 0};
  // For example, (0, -1) at 90 degrees has sine 1 and cosine 0 and becomes (-1, 0).
  return {local.x * Cos[quarter] + local.y * Sin[quarter],
          -local.x * Sin[quarter] + local.y * Cos[quarter]};
}

// A cell's look in MazeColours: the carver's look, the area looks after it by index.
enum MazeLookByte : uint8_t { WallLook, FloorLook, VisitedLook, KilledWallLook, FirstAreaLook };

// The maze generator's materials, taken from a default generator so the pictures follow it, in
// the order of MazeLookByte.
const std::vector<Rgb>& MazePalette() {
  // Built once, on the first call. The first four entries must keep the order of MazeLookByte,
  // because a look byte is used directly as the index, and area colours start at FirstAreaLook.
  static const std::vector<Rgb> palette = [] {
    const Gridwright::MazeGenerator generator;
    std::vector<Rgb> colours = {ToRgb(generator.wallMaterial), ToRgb(generator.floorMaterial),
                                ToRgb(generator.visitedMaterial), ToRgb(generator.killedWallMaterial)};
    for (const Color& area : generator.areaColors) colours.push_back(ToRgb(area));
    // An empty gradient colours the area as floor, as the generator does.
    if (generator.areaColors.empty()) colours.push_back(ToRgb(generator.floorMaterial));
    return colours;
  }();
  return palette;
}

}  // namespace

// The buffer is sized from the clamped members, not the parameters of the same name, so width and
// height must stay declared before rgb.
Picture::Picture(int width, int height, Color background)
    : width(std::max(width, 1)), height(std::max(height, 1)),
      rgb(static_cast<size_t>(this->width) * static_cast<size_t>(this->height) * 3) {
  Fill(0, 0, this->width, this->height, background);
}

// Clipping comes before any write, so a rectangle partly outside is cut, and one that is empty,
// reversed or fully outside draws nothing.
void Picture::Fill(int x0, int y0, int x1, int y1, Color color) {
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

// The pixel box has inclusive ends, hence width - 1 and height - 1. Each pixel is tested at its
// centre: a dot at (10, 10) with radius 1 checks pixels 9 to 11 both ways but paints only the four
// at 9 and 10, as 11.5 is too far away.
void Picture::Dot(double cx, double cy, double radius, Color color) {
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

bool Picture::WritePng(const std::string& file, std::string& error) const {
  return Engine::Frontend::WritePngFile(file, width, height, 3, rgb.data(), error);
}

Picture DrawCave(const CellGrid& cells) {
  const Gridwright::CellularGenerator generator;
  // A 100 x 40 grid gets 1024 / 100 = 10 pixels per cell, so a picture of 1000 x 400.
  const int p = CellPixels(cells.Width(), cells.Height());
  Picture picture(cells.Width() * p, cells.Height() * p, Color::Black());
  // Through bytes, as the generator's cube colours would be stored.
  const Color open = FromRgb(ToRgb(generator.white));
  const Color solid = FromRgb(ToRgb(generator.black));
  for (int x = 0; x < cells.Width(); ++x) {
    for (int y = 0; y < cells.Height(); ++y) {
      picture.Fill(x * p, y * p, (x + 1) * p, (y + 1) * p, cells(x, y) != 0 ? open : solid);
    }
  }
  return picture;
}

// A negative side counts as 0, which leaves no looks; Paint then ignores every position and Draw
// gives a single black pixel.
MazeColours::MazeColours(int gridWidth, int gridHeight)
    : width(std::max(gridWidth, 0)), height(std::max(gridHeight, 0)),
      looks(static_cast<size_t>(width) * static_cast<size_t>(height), WallLook) {}

// At least 1, because an empty gradient still adds one floor colour; Paint relies on this for a
// valid clamp range.
int MazeColours::AreaColourCount() { return static_cast<int>(MazePalette().size()) - FirstAreaLook; }

void MazeColours::Paint(const Gridwright::MazePaint& paint) {
  const GridPosition p = paint.position;
  if (p.x < 0 || p.x >= width || p.y < 0 || p.y >= height) return;
  uint8_t look = FloorLook;
  switch (paint.look) {
    case Gridwright::MazeLook::Floor: look = FloorLook; break;
    case Gridwright::MazeLook::Visited: look = VisitedLook; break;
    case Gridwright::MazeLook::KilledWall: look = KilledWallLook; break;
    case Gridwright::MazeLook::Area:
      // With 10 area colours, an index of 12 is held to 9 and stored as 13, the last palette
      // entry.
      look = static_cast<uint8_t>(FirstAreaLook + std::clamp(paint.areaIndex, 0, AreaColourCount() - 1));
      break;
  }
  // Draw must compute the index in the same way, with the same height, to find this cell again.
  looks[Gridwright::CubeIndex(p.x, p.y, height)] = look;
}

Picture MazeColours::Draw() const {
  const std::vector<Rgb>& palette = MazePalette();
  const int p = CellPixels(width, height);
  Picture picture(width * p, height * p, Color::Black());
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      picture.Fill(x * p, y * p, (x + 1) * p, (y + 1) * p,
                   FromRgb(palette[looks[Gridwright::CubeIndex(x, y, height)]]));
    }
  }
  return picture;
}

Picture DrawPoints(const std::vector<Engine::Vector2>& points, float regionWidth, float regionHeight,
                   float radius) {
  // At most 16 pixels per unit: a 128 x 64 region gets scale 8 and a 1024 x 512 picture, while a
  // 32 x 32 region stops at 16 and fills 512 x 512.
  const double scale = std::min(16.0, 1024.0 / std::max(regionWidth, regionHeight));
  Picture picture(static_cast<int>(std::ceil(regionWidth * scale)),
                  static_cast<int>(std::ceil(regionHeight * scale)), Paper);
  // A quarter of the sampling radius in pixels, held to 1 .. 4 so that dots stay visible yet
  // small: radius 1 at scale 8 gives 2.
  const double dot = std::clamp(radius * scale * 0.25, 1.0, 4.0);
  for (const Engine::Vector2& p : points) picture.Dot(p.x * scale, p.y * scale, dot, Ink);
  return picture;
}

Picture DrawIsland(const CellGrid& cells) {
  const int p = CellPixels(cells.Width(), cells.Height());
  Picture picture(cells.Width() * p, cells.Height() * p, Water);
  // A quarter of the cell but at least one pixel: 4 for 16-pixel cells, 2 for 10.
  const int strip = std::max(1, p / 4);
  for (int x = 0; x < cells.Width(); ++x) {
    for (int y = 0; y < cells.Height(); ++y) {
      if (cells(x, y) == 0) continue;
      const auto tile = Gridwright::ChooseTile(Gridwright::GetNeighbourConfiguration(cells, x, y));
      // A land cell for which no tile is chosen keeps the water background.
      if (!tile) continue;
      const int x0 = x * p, y0 = y * p, x1 = x0 + p, y1 = y0 + p;
      Color land = FullLand;
      std::vector<GridPosition> waterSides;  // in the tile's own axes (x, z)
      if (tile->kind == Gridwright::TileKind::Straight) {
        land = StraightLand;
        waterSides = {{0, -1}};
      } else if (tile->kind == Gridwright::TileKind::Corner) {
        land = CornerLand;
        waterSides = {{-1, 0}, {0, -1}};
      }
      picture.Fill(x0, y0, x1, y1, land);
      // Reached once the longer side passes 256 cells, as 1024 / 257 gives 3 pixels.
      if (p < 4) continue;  // too small for the sides to show
      for (const GridPosition side : waterSides) {
        // World +X is right, world +Z (grid y) is down.
        const GridPosition d = Turn(side, tile->angle);
        // A corner at 90 degrees turns (-1, 0) into (0, 1) and (0, -1) into (-1, 0), so its sand
        // lies along the bottom and the left.
        if (d.x < 0) picture.Fill(x0, y0, x0 + strip, y1, Sand);
        if (d.x > 0) picture.Fill(x1 - strip, y0, x1, y1, Sand);
        if (d.y < 0) picture.Fill(x0, y0, x1, y0 + strip, Sand);
        if (d.y > 0) picture.Fill(x0, y1 - strip, x1, y1, Sand);
      }
    }
  }
  return picture;
}

int WritePicture(const Picture& picture, const std::string& file) {
  std::string error;
  if (picture.WritePng(file, error)) return 0;
  std::cerr << "delvon: cannot write the picture to " << file << ": " << error << "\n";
  return 1;
}

}  // namespace Delvon::App::Generate
