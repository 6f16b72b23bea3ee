#pragma once
// Low-poly models composed of primitives. Each builder creates a subtree under `parent` (or a new
// root when null) and returns its root node. Parts that never move apart are merged into one
// shared mesh with vertex colours (one MeshRenderer; its colour tints the whole part), so a level
// of hundreds of tiles draws cheaply; the character keeps its limbs as child nodes to pose them.
//
// Sizes, in world units at scale 1:
// - Island tiles: a 2 x 2 cell (the island grid's pitch) with walkable grass at y = 0. Straight
//   pieces have their water side toward local -Z, corners toward local -X and -Z: there a sand
//   beach slopes under the water, with a line of foam where it meets `waterLevel`. A full piece
//   is grass only; land sides have no walls, since a neighbour tile always meets them.
// - Character: about 1.9 tall with its feet at y = 0, facing +Z, with a CharacterPose on the
//   root that poses it from the Animator on the root or above.
// - Treasure piece: about 0.4 across, centred on its node.
// - Hole: 1 across, its rim at y = 0 and its dark pit just above (no real depth), so it can be
//   scaled up as a dig progresses.
// - Tree: about 3 tall, trunk 0.4 thick; rock: about 1 across.
// - Chest: 1 wide, 0.7 deep, 0.8 tall shut, its bottom at y = 0, front toward +Z. The lid turns
//   about its hinge along the back top edge; the open-lid reference sits on the same hinge,
//   turned about X only (so a shortest-way turn of the lid's Euler angles is a plain swing).
#include <memory>

#include "engine/math/Color.h"
#include "engine/visual/CharacterPose.h"
#include "engine/visual/Mesh.h"

namespace Engine {

class Node;

enum class IslandTileShape { Full, Straight, Corner };
enum class TreasurePieceKind { Coin, Gem, Bar };

struct IslandTileStyle {
  Color grass{0.45f, 0.75f, 0.32f, 1.0f};
  Color sand{0.93f, 0.84f, 0.60f, 1.0f};
  Color foam{0.93f, 0.97f, 1.0f, 1.0f};
  float waterLevel = -0.35f;  // the surface the foam line floats on
  bool operator==(const IslandTileStyle&) const = default;
};

struct CharacterStyle {
  Color skin{0.96f, 0.78f, 0.62f, 1.0f};
  Color shirt{0.90f, 0.30f, 0.22f, 1.0f};
  Color trousers{0.20f, 0.32f, 0.62f, 1.0f};
  Color hat{0.95f, 0.80f, 0.35f, 1.0f};
  Color toolHandle{0.50f, 0.33f, 0.18f, 1.0f};
  Color toolBlade{0.70f, 0.72f, 0.76f, 1.0f};
  bool operator==(const CharacterStyle&) const = default;
};

// The parts of a chest model that move: the lid on its hinge, and where the lid stands open.
struct ChestModel {
  Node* root = nullptr;
  Node* bottom = nullptr;
  Node* top = nullptr;
  Node* openTopReference = nullptr;
};

struct Models {
  // The shared mesh of a tile (built once per shape and style).
  static std::shared_ptr<const Mesh> IslandTileMesh(IslandTileShape shape, const IslandTileStyle& style = {});

  static Node* IslandTile(IslandTileShape shape, Node* parent = nullptr, const IslandTileStyle& style = {});
  static Node* Character(Node* parent = nullptr, const CharacterStyle& style = {});
  static Node* TreasurePiece(TreasurePieceKind kind, Node* parent = nullptr,
                             Color color = Color(1.0f, 0.80f, 0.20f, 1.0f));
  static Node* Hole(Node* parent = nullptr, Color pit = Color(0.22f, 0.14f, 0.08f, 1.0f),
                    Color rim = Color(0.62f, 0.46f, 0.30f, 1.0f));
  static Node* Tree(Node* parent = nullptr);
  static Node* Rock(Node* parent = nullptr);
  // The lid opens by `openAngle` degrees (below 90, so its Euler angles turn about X only).
  static ChestModel Chest(Node* parent = nullptr, Color wood = Color(0.58f, 0.36f, 0.17f, 1.0f),
                          Color metal = Color(0.95f, 0.76f, 0.25f, 1.0f), float openAngle = 80.0f);
};

}  // namespace Engine
