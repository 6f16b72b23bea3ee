/*
 * Checks how land cells become island tiles: a cell's four side neighbours form a code from 0 to
 * 15, the code picks a tile kind and a turn, and a pass over the grid collects the placements.
 * Small hand-made grids pin down the codes, the angles and the output order. Generated islands are
 * then rebuilt from the same noise and automaton steps, so a change in the order of random draws
 * shows up as different cells. A last geometric test turns each edge tile and compares its water
 * sides with the code.
 */
#include "generation/IslandLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace {

using Gridwright::CellGrid;
using Gridwright::TileChoice;
using Gridwright::TileKind;
using Gridwright::TilePlacement;

TEST(IslandLayout, EveryNeighbourCodeGetsItsTileAndRotation) {
  struct Case {
    int code;
    TileKind kind;
    int angle;
  };
  // Bits 1, 2, 4 and 8 stand for land at -x, -y, +x and +y. Code 12 has land at +x and +y, which
  // leaves two touching water sides and gives a corner. Code 5 has land on opposite sides, which
  // no edge piece covers, so it falls to Full.
  const Case table[] = {
      {0, TileKind::Full, 0},        {1, TileKind::Full, 0},       {2, TileKind::Full, 0},
      {3, TileKind::Corner, 180},    {4, TileKind::Full, 0},       {5, TileKind::Full, 0},
      {6, TileKind::Corner, 90},     {7, TileKind::Straight, 180}, {8, TileKind::Full, 0},
      {9, TileKind::Corner, 270},    {10, TileKind::Full, 0},      {11, TileKind::Straight, 270},
      {12, TileKind::Corner, 0},     {13, TileKind::Straight, 0},  {14, TileKind::Straight, 90},
      {15, TileKind::Full, 0},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.code);
    // The centre of a 3 x 3 grid with land on the sides the code names.
    CellGrid cells(3, 3);
    cells(1, 1) = 1;
    if (c.code & 1) cells(0, 1) = 1;
    if (c.code & 2) cells(1, 0) = 1;
    if (c.code & 4) cells(2, 1) = 1;
    if (c.code & 8) cells(1, 2) = 1;
    EXPECT_EQ(Gridwright::GetNeighbourConfiguration(cells, 1, 1), c.code);
    EXPECT_EQ(Gridwright::ChooseTile(c.code), (TileChoice{c.kind, c.angle}));
    bool placed = false;
    // The neighbours set above are land too and get placements of their own, so only the centre is
    // compared; the flag makes a missing centre fail instead of passing unnoticed.
    for (const TilePlacement& p : Gridwright::PlaceIslandTiles(cells)) {
      if (p.x == 1 && p.y == 1) {
        EXPECT_EQ(p, (TilePlacement{1, 1, c.kind, c.angle}));
        placed = true;
      }
    }
    EXPECT_TRUE(placed);
  }
  // Codes outside 0 to 15 give an empty result, not a default tile.
  EXPECT_FALSE(Gridwright::ChooseTile(16).has_value());
  EXPECT_FALSE(Gridwright::ChooseTile(-1).has_value());
}

TEST(IslandLayout, SingleCellsAndOneWideStripsGetFullPieces) {
  // The three shapes don't touch, so their codes don't mix, and 1 + 5 + 4 land cells give the 10
  // placements.
  CellGrid cells(9, 7);
  cells(1, 1) = 1;                                   // alone: code 0
  for (int x = 3; x <= 7; ++x) cells(x, 1) = 1;      // along x: codes 4, 5, 5, 5, 1
  for (int y = 3; y <= 6; ++y) cells(2, y) = 1;      // along y to the edge: 8, 10, 10, 2
  const std::vector<TilePlacement> placements = Gridwright::PlaceIslandTiles(cells);
  EXPECT_EQ(placements.size(), 10u);
  for (const TilePlacement& p : placements) {
    EXPECT_EQ(p.kind, TileKind::Full) << p.x << ", " << p.y;
    EXPECT_EQ(p.angle, 0);
  }
}

TEST(IslandLayout, OffGridNeighboursAreWaterAndOrderIsXOuterYInner) {
  // A full 3 x 3 island on a 3 x 3 grid: the edges of the grid are shore.
  const CellGrid cells(3, 3, 1);
  // Cell (0, 0) has land only at +x and +y, code 4 + 8 = 12, a corner at 0. Cell (0, 1) lacks only
  // -x, code 2 + 4 + 8 = 14, a straight at 90.
  const std::vector<TilePlacement> expected = {
      {0, 0, TileKind::Corner, 0},     {0, 1, TileKind::Straight, 90},
      {0, 2, TileKind::Corner, 90},    {1, 0, TileKind::Straight, 0},
      {1, 1, TileKind::Full, 0},       {1, 2, TileKind::Straight, 180},
      {2, 0, TileKind::Corner, 270},   {2, 1, TileKind::Straight, 270},
      {2, 2, TileKind::Corner, 180},
  };
  EXPECT_EQ(Gridwright::PlaceIslandTiles(cells), expected);
  // Values other than 0 get tiles; only 1 counts as a land neighbour.
  CellGrid odd(2, 1);
  odd(0, 0) = 1;
  odd(1, 0) = 3;
  EXPECT_EQ(Gridwright::PlaceIslandTiles(odd),
            (std::vector<TilePlacement>{{0, 0, TileKind::Full, 0}, {1, 0, TileKind::Full, 0}}));
}

TEST(IslandLayout, SameDataSameCellsAndTiles) {
  Gridwright::IslandData data;
  data.width = 60;
  data.height = 45;
  data.seed = 31u;
  data.baseNoise.onChance = 0.6f;
  // Must exist before the first generation, because the log checks below read that run's lines by
  // index.
  Engine::LogCapture capture;
  const CellGrid first = Gridwright::GenerateIslandCells(data, data.GetSeed(0.0));
  const std::vector<TilePlacement> tiles = Gridwright::PlaceIslandTiles(first);
  EXPECT_EQ(Gridwright::GenerateIslandCells(data, data.GetSeed(0.0)), first);
  EXPECT_EQ(Gridwright::PlaceIslandTiles(first), tiles);
  EXPECT_NE(Gridwright::GenerateIslandCells(data, 32u), first);
  EXPECT_GT(tiles.size(), 100u);

  // Noise from the created state, then the automaton; nothing else.
  Delvon::XorShift32 rng = Delvon::XorShift32::FromSeed(31u);
  // The noise has to be drawn before the automaton runs over it, from a generator created with the
  // same seed; otherwise the cells differ.
  CellGrid expected = data.GetNoise(rng);
  data.automata.Apply(expected);
  EXPECT_EQ(first, expected);

  const std::vector<Engine::LogLine>& lines = capture.Lines();  // the first run's come first
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0].text, "Starting Generation...");
  // Timings vary from run to run, so only the start of the line is compared: rfind with position 0
  // matches at the front or not at all.
  EXPECT_EQ(lines[1].text.rfind("WhiteNoise done in: ", 0), 0u);
  EXPECT_EQ(lines[2].text.rfind("CellularAutomata finished in: ", 0), 0u);
  const std::string prefix = "Generation finished in: ";
  ASSERT_EQ(lines[3].text.rfind(prefix, 0), 0u);
  EXPECT_EQ(lines[3].text.find_first_not_of("0123456789", prefix.size()), std::string::npos);
}

TEST(IslandLayout, SeedZeroTurnsOnEveryInnerCellOfTheNoise) {
  Gridwright::IslandData data;
  data.width = 8;
  data.height = 6;
  data.baseNoise.onChance = 0.0f;
  // With no passes the raw noise comes back unchanged. Zero is a fixed point of xorshift, so every
  // draw is 0 and still turns a cell on at a chance of 0. The outer ring stays 0, leaving (8 - 2)
  // x (6 - 2) = 24 cells.
  data.automata.passesToApply = 0;
  Engine::LogCapture quiet;
  const CellGrid cells = Gridwright::GenerateIslandCells(data, 0u);
  EXPECT_EQ(cells.Count(1), 6u * 4u);
  EXPECT_EQ(cells(0, 0), 0);
  EXPECT_EQ(cells(7, 5), 0);
}

TEST(IslandData, SeedIsFixedOrTheWholeSecondsOfRunningTime) {
  Gridwright::IslandData data;
  data.seed = 77u;
  EXPECT_EQ(data.GetSeed(123.9), 77u);
  // From here the stored 77 is ignored and the running time is cut to whole seconds, so a start
  // within the first second gives seed 0.
  data.randomSeed = true;
  EXPECT_EQ(data.GetSeed(0.5), 0u);
  EXPECT_EQ(data.GetSeed(123.9), 123u);
  EXPECT_EQ(data.Size(), (Gridwright::GridPosition{40, 40}));
  EXPECT_EQ(data.MinAreaSize(), 4);
  EXPECT_EQ(Gridwright::TileKindName(TileKind::Corner), std::string("corner"));
}

}  // namespace

// Every edge tile, turned by its angle, shows its water sides (a corner's local -X and -Z, a
// straight's local -Z) toward neighbours that are water, and never toward land.
TEST(IslandLayout, EveryEdgeTileFacesItsWater) {
  // Grid y runs along world z, so the -y neighbour of bit 1 lies at (0, 0, -1).
  const Engine::Vector3 neighbour[4] = {{-1, 0, 0}, {0, 0, -1}, {1, 0, 0}, {0, 0, 1}};  // bits 0..3
  for (int code = 0; code < 16; ++code) {
    const auto choice = Gridwright::ChooseTile(code);
    ASSERT_TRUE(choice.has_value());
    // Stays empty for Full tiles, which have no water side to check.
    std::vector<Engine::Vector3> waterSides;
    if (choice->kind == TileKind::Straight) waterSides = {{0, 0, -1}};
    if (choice->kind == TileKind::Corner) waterSides = {{-1, 0, 0}, {0, 0, -1}};
    // Code 14 gives a straight at 90: its local (0, 0, -1) turns to (-1, 0, 0), which is bit 0,
    // and 14 has that bit clear.
    const Engine::Quaternion turn = Engine::Quaternion::Euler(0, static_cast<float>(choice->angle), 0);
    for (const Engine::Vector3& local : waterSides) {
      const Engine::Vector3 world = turn * local;
      // Stays -1 when the turned side matches no neighbour, as with an angle that isn't a multiple
      // of 90. The small tolerance below absorbs the rounding of the quaternion.
      int bit = -1;
      for (int b = 0; b < 4; ++b)
        if (Engine::Vector3::Distance(world, neighbour[b]) < 1e-4f) bit = b;
      ASSERT_GE(bit, 0) << "code " << code;
      EXPECT_EQ((code >> bit) & 1, 0) << "code " << code << " shows water toward land";
    }
  }
}
