#pragma once
// Low-poly models composed of primitive mesh renderers. Each builder creates a subtree under
// `parent` (or a new root when null) and returns its root node; the parts are plain child nodes
// with MeshRenderers, so scenes and templates can move, scale, hide and recolour them.
//
// Sizes, in world units at scale 1:
// - Island tiles: a 2 x 2 cell (the island grid's pitch) with walkable ground at y = 0 and its
//   bottom below the water. Straight pieces have their water side toward local -Z; corners
//   toward local -X and -Z; a full piece has none.
// - Character: about 1.9 tall with its feet at y = 0, facing +Z, with a CharacterPose on the
//   root that poses it from the Animator on the root or above.
// - Treasure piece: about 0.4 across, centred on its node.
// - Hole: 1 across, its rim at y = 0 and its dark pit just above (no real depth), so it can be
//   scaled up as a dig progresses.
// - Tree: about 3 tall, trunk 0.4 thick; rock: about 1 across.
#include "engine/math/Color.h"
#include "engine/visual/CharacterPose.h"

namespace Engine {

class Node;

enum class IslandTileShape { Full, Straight, Corner };
enum class TreasurePieceKind { Coin, Gem, Bar };

struct IslandTileStyle {
  Color grass{0.45f, 0.75f, 0.32f, 1.0f};
  Color sand{0.93f, 0.84f, 0.60f, 1.0f};
  Color earth{0.55f, 0.40f, 0.26f, 1.0f};
  Color foam{0.93f, 0.97f, 1.0f, 1.0f};
  float waterLevel = -0.35f;  // the surface the foam line floats on
};

struct CharacterStyle {
  Color skin{0.96f, 0.78f, 0.62f, 1.0f};
  Color shirt{0.90f, 0.30f, 0.22f, 1.0f};
  Color trousers{0.20f, 0.32f, 0.62f, 1.0f};
  Color hat{0.95f, 0.80f, 0.35f, 1.0f};
  Color toolHandle{0.50f, 0.33f, 0.18f, 1.0f};
  Color toolBlade{0.70f, 0.72f, 0.76f, 1.0f};
};

struct Models {
  static Node* IslandTile(IslandTileShape shape, Node* parent = nullptr, const IslandTileStyle& style = {});
  static Node* Character(Node* parent = nullptr, const CharacterStyle& style = {});
  static Node* TreasurePiece(TreasurePieceKind kind, Node* parent = nullptr,
                             Color color = Color(1.0f, 0.80f, 0.20f, 1.0f));
  static Node* Hole(Node* parent = nullptr, Color pit = Color(0.22f, 0.14f, 0.08f, 1.0f),
                    Color rim = Color(0.62f, 0.46f, 0.30f, 1.0f));
  static Node* Tree(Node* parent = nullptr);
  static Node* Rock(Node* parent = nullptr);
};

}  // namespace Engine
