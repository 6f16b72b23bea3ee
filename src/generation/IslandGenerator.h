#pragma once
// The island tile generator: lays out an island from the settings of an IslandData asset. It
// fills a land/water grid with white noise, smooths it with the cellular automaton, and places
// one copy of a tile prototype per land cell (x outer, y inner) as a child of its own node, at
// world position (2x, 0, 2y) turned by the Euler rotation (0, angle, 0); a positive angle turns
// +Z toward +X. The kind and angle come from which of the four direct neighbours are land
// (ChooseTile): a corner where two adjacent sides are water, a straight edge where one is, a
// full piece otherwise.
//
// Generation runs on request: the editor's "Generate" command (RunEditorCommand), or a scene
// that lays out its island as it is built. Generate(), in order: destroys every child of the
// node, from the last to the first (at once outside a running game, as in the editor; at the
// end of the frame while the game runs); takes the seed from IslandData::GetSeed() into `seed`;
// logs "Starting Generation...", the noise and automaton lines and "Generation finished in: "
// with the whole milliseconds; places the tiles. A missing islandData is a setup fault of the
// scene: it is logged as an error and nothing happens.
//
// The water side of each placed tile, in world directions (-X and +X along grid x, -Z and +Z
// along grid y), is what a renderer must show for the island to read right:
//
//   code  land sides      tile      angle  water side(s)  prototype side seen there
//   3     -x, -y          corner    180    +X, +Z         local -X, -Z
//   6     -y, +x          corner     90    -X, +Z         local -Z, -X
//   9     -x, +y          corner    270    +X, -Z         local -Z, -X
//   12    +x, +y          corner      0    -X, -Z         local -X, -Z
//   7     -x, -y, +x      straight  180    +Z             local -Z
//   13    -x, +x, +y      straight    0    -Z             local -Z
//   11    -x, -y, +y      straight  270    +X             local -Z
//   14    -y, +x, +y      straight   90    -X             local -Z
//
// So a corner prototype has its water sides toward local -X and -Z and a straight one toward
// local -Z, as the engine's models have them. (Codes 11 and 14 take 270 and 90: the other way
// round, those two straight edges would show their beach to the land.)
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Quaternion.h"
#include "generation/CellGrid.h"
#include "generation/IslandData.h"
#include "generation/IslandLayout.h"

namespace Gridwright {

// A prototype that builds the engine's low-poly island tile of that kind (2 x 2 units, ground
// at y = 0) under the copy's root; the copy is named "full", "straight" or "corner".
Engine::Template<Engine::Node> DefaultTilePrototype(TileKind kind);

class IslandGenerator : public Engine::Component {
 public:
  // The editor's menu for this component.
  static constexpr std::array<std::string_view, 1> EditorCommands = {"Generate"};

  // The settings asset, shared with whoever edits it (the scene, the editor); the generator
  // keeps it alive as long as it may generate.
  std::shared_ptr<IslandData> islandData;
  Engine::Template<Engine::Node> fullPiece = DefaultTilePrototype(TileKind::Full);
  Engine::Template<Engine::Node> straight = DefaultTilePrototype(TileKind::Straight);
  Engine::Template<Engine::Node> corner = DefaultTilePrototype(TileKind::Corner);
  uint32_t seed = 0;  // the seed of the last generation
  CellGrid cells;     // the last grid: 1 = land, 0 = water; [x, y]

  // The whole run (above).
  void Generate();
  // Runs the editor command of that name; false for a name that is not one.
  bool RunEditorCommand(std::string_view command);

  // The tiles of the last generation in placement order, and their nodes (empty Refs where a
  // tool placed no node, or once a tile was removed).
  const std::vector<TilePlacement>& Placements() const { return placements; }
  const std::vector<Engine::Ref<Engine::Node>>& Tiles() const { return tiles; }

 protected:
  void Clear();
  void PlaceIslandTiles();
  // Chooses, records and places the tile of a land cell; the placed tile, or null for a code
  // outside 0..15 (nothing placed).
  Engine::Node* PlaceTile(int x, int y, int configuration);
  // A copy of `proto` under the generator's node at world (2x, 0, 2y) with `rotation`. A tool
  // that shows the tiles its own way (the command-line tools) replaces this and may return null.
  virtual Engine::Node* InstantiateTile(const Engine::Template<Engine::Node>& proto, int x, int y,
                                        Engine::Quaternion rotation);

 private:
  const Engine::Template<Engine::Node>& Prototype(TileKind kind) const;

  std::vector<TilePlacement> placements;
  std::vector<Engine::Ref<Engine::Node>> tiles;
};

}  // namespace Gridwright
