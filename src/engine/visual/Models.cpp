/*
 * Builds node subtrees for island tiles, a character, treasure, holes, trees, rocks and chests out
 * of coloured primitives. The builders fetch merged meshes through Cached, which runs a build
 * function only for a key it has not met, and hang them on new nodes with MeshNode. Parts that
 * turn on their own get an empty Pivot node at the joint, and their mesh is modelled relative to
 * that joint. The caches are static and take no lock, so calls must come from one thread at a
 * time.
 */
#include "engine/visual/Models.h"

#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/Node.h"
#include "engine/visual/MeshBuilder.h"
#include "engine/visual/MeshRenderer.h"

namespace Engine {
namespace {

// One shared mesh per distinct key, built on first use and kept for the run of the program
// (renderers may hold them until exit).
template <class Key>
std::shared_ptr<const Mesh> Cached(const Key& key, const std::function<Mesh()>& build) {
  // The list belongs to the key type, not to the caller: calls with the same Key type share it.
  // Builders with a common key type must therefore put something distinct in the key, such as a
  // part number or a name, or one would receive the other's mesh.
  static auto* cache = new std::vector<std::pair<Key, std::shared_ptr<const Mesh>>>();
  // A linear search comparing whole keys, colours included. Each new style adds an entry that
  // stays, so values that change continuously do not belong in a key.
  for (const auto& [k, mesh] : *cache)
    if (k == key) return mesh;
  // The build finishes before the entry is added, so a build that throws leaves no half-made entry
  // behind.
  cache->emplace_back(key, std::make_shared<const Mesh>(build()));
  return cache->back().second;
}

Node* MeshNode(std::string name, Node* parent, std::shared_ptr<const Mesh> mesh,
               Color color = Color::White()) {
  Node* node = Node::Create(std::move(name), parent);
  auto* renderer = node->AddComponent<MeshRenderer>();
  renderer->mesh = std::move(mesh);
  // White leaves the mesh's vertex colours as they are; another colour tints the whole part.
  renderer->color = color;
  return node;
}

// An empty node that serves as a joint: turning it swings whatever hangs below it about
// `position`, given in the parent's space.
Node* Pivot(Node* parent, std::string name, Vector3 position) {
  Node* node = Node::Create(std::move(name), parent);
  node->SetLocalPosition(position);
  return node;
}

// Alpha is kept, so shading never changes transparency. Nothing is clamped: a factor above 1
// brightens and can push a channel past 1.
Color Shade(Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }

// The cell spans [-1, 1] on X and Z with walkable ground at y = 0. Edge pieces keep grass on the
// land side and slope from the grass edge (Inner) down under the water at the cell's edge. Land
// sides have no walls: a neighbour tile always meets them, and hidden walls between hundreds of
// tiles cost a software rasteriser more than anything else on the island.
constexpr float Half = 1.0f;
// Straight and corner pieces use the same edge and bottom heights, so their grass, sand and foam
// line up where they meet.
constexpr float Inner = -0.3f;
constexpr float BeachBottom = -0.55f;
constexpr float FoamHalfWidth = 0.07f;

Mesh BuildTile(IslandTileShape shape, const IslandTileStyle& style) {
  MeshBuilder b;
  const Vector3 up = Vector3::Up();
  const float B = BeachBottom;
  // Where a beach slope meets the water: a share of the way from the grass edge to the cell's edge.
  const float share = style.waterLevel < 0.0f ? Mathf::Clamp01(style.waterLevel / B) : 0.0f;
  // With the default water at -0.35 the share is -0.35 / -0.55 = 0.64, so the shore lies at -0.3 -
  // 0.64 * 0.7 = -0.75. Water at or above the grass gives share 0 and puts the foam at the grass
  // edge; water below the beach bottom is clamped to the cell's edge.
  const float shore = Inner - share * (Inner + Half);
  // Lifted slightly so the foam does not lie in the same plane as the water surface.
  const float foamY = style.waterLevel + 0.015f;
  switch (shape) {
    case IslandTileShape::Full:
      b.Quad({-Half, 0, -Half}, {Half, 0, -Half}, {Half, 0, Half}, {-Half, 0, Half}, style.grass, up);
      break;
    case IslandTileShape::Straight:
      b.Quad({-Half, 0, Inner}, {Half, 0, Inner}, {Half, 0, Half}, {-Half, 0, Half}, style.grass, up);
      // The slope drops from y = 0 at Inner to BeachBottom at the cell's edge. Passing `up` as the
      // outward side is enough for a slanted face, since it only picks which side is the front.
      b.Quad({-Half, 0, Inner}, {Half, 0, Inner}, {Half, B, -Half}, {-Half, B, -Half}, style.sand, up);
      b.Quad({-Half, foamY, shore - FoamHalfWidth}, {Half, foamY, shore - FoamHalfWidth},
             {Half, foamY, shore + FoamHalfWidth}, {-Half, foamY, shore + FoamHalfWidth}, style.foam, up);
      break;
    case IslandTileShape::Corner:
      b.Quad({Inner, 0, Inner}, {Half, 0, Inner}, {Half, 0, Half}, {Inner, 0, Half}, style.grass, up);
      b.Quad({Inner, 0, Inner}, {Half, 0, Inner}, {Half, B, -Half}, {Inner, B, -Half}, style.sand, up);
      b.Quad({Inner, 0, Inner}, {Inner, 0, Half}, {-Half, B, Half}, {-Half, B, Inner}, style.sand, up);
      // The two triangles fill the outer corner and share the diagonal from the grass corner to
      // the cell's corner. Each one continues the plane of the beach slope beside it, so the
      // slopes meet in a clean ridge.
      b.Triangle({Inner, 0, Inner}, {Inner, B, -Half}, {-Half, B, -Half}, style.sand, up);
      b.Triangle({Inner, 0, Inner}, {-Half, B, -Half}, {-Half, B, Inner}, style.sand, up);
      b.Quad({shore - FoamHalfWidth, foamY, shore - FoamHalfWidth}, {Half, foamY, shore - FoamHalfWidth},
             {Half, foamY, shore + FoamHalfWidth}, {shore - FoamHalfWidth, foamY, shore + FoamHalfWidth},
             style.foam, up);
      // Starts where the first strip ends, at shore + FoamHalfWidth, so the corner of the L is
      // covered once and no two foam quads overlap.
      b.Quad({shore - FoamHalfWidth, foamY, shore + FoamHalfWidth},
             {shore + FoamHalfWidth, foamY, shore + FoamHalfWidth}, {shore + FoamHalfWidth, foamY, Half},
             {shore - FoamHalfWidth, foamY, Half}, style.foam, up);
      break;
  }
  return b.Build();
}

}  // namespace

std::shared_ptr<const Mesh> Models::IslandTileMesh(IslandTileShape shape, const IslandTileStyle& style) {
  // The style is part of the key because its colours and water level are baked into the mesh.
  return Cached(std::make_pair(shape, style), [&] { return BuildTile(shape, style); });
}

Node* Models::IslandTile(IslandTileShape shape, Node* parent, const IslandTileStyle& style) {
  return MeshNode("IslandTile", parent, IslandTileMesh(shape, style));
}

Node* Models::Character(Node* parent, const CharacterStyle& style) {
  Node* root = Node::Create("CharacterModel", parent);
  auto* pose = root->AddComponent<CharacterPose>();
  Node* body = Pivot(root, "Body", {});
  // All limbs hang from `body`, so moving or turning it carries the whole figure while the root
  // stays where the caller put it.
  pose->body = body;

  // The hips sit at 0.8 and the leg cube reaches from 0 down to -0.8 below them, which brings the
  // feet to the ground.
  pose->leftLeg = Pivot(body, "LeftLeg", {-0.15f, 0.8f, 0.0f});
  pose->rightLeg = Pivot(body, "RightLeg", {0.15f, 0.8f, 0.0f});
  // The numbers 1 to 4 tell leg, torso, arm and shovel apart in the one cache that these keys
  // share. Both legs use the same mesh, as it is symmetric about X = 0.
  const auto leg = Cached(std::make_pair(1, style), [&] {
    return MeshBuilder()
        .Add(PrimitiveType::Cube, {0.0f, -0.4f, 0.0f}, {0.2f, 0.8f, 0.24f}, style.trousers)
        .Add(PrimitiveType::Cube, {0.0f, -0.76f, 0.05f}, {0.22f, 0.1f, 0.32f}, style.toolHandle)
        .Build();
  });
  MeshNode("Leg", pose->leftLeg, leg);
  MeshNode("Leg", pose->rightLeg, leg);

  MeshNode("Torso", body, Cached(std::make_pair(2, style), [&] {
             return MeshBuilder()
                 .Add(PrimitiveType::Cube, {0.0f, 1.15f, 0.0f}, {0.56f, 0.72f, 0.34f}, style.shirt)
                 .Add(PrimitiveType::Sphere, {0.0f, 1.72f, 0.0f}, {0.42f, 0.42f, 0.42f}, style.skin)
                 .Add(PrimitiveType::Sphere, {0.0f, 1.70f, 0.2f}, {0.08f, 0.08f, 0.08f}, style.skin)
                 .Add(PrimitiveType::Cylinder, {0.0f, 1.88f, 0.0f}, {0.62f, 0.02f, 0.62f}, style.hat)
                 .Add(PrimitiveType::Cylinder, {0.0f, 1.96f, 0.0f}, {0.34f, 0.08f, 0.34f}, style.hat)
                 .Build();
           }));

  // The torso is 0.56 wide and the arm 0.17, so at 0.37 the arm's inner side is at 0.285, just
  // clear of the torso's side at 0.28.
  pose->leftArm = Pivot(body, "LeftArm", {-0.37f, 1.45f, 0.0f});
  pose->rightArm = Pivot(body, "RightArm", {0.37f, 1.45f, 0.0f});
  // The sleeve ends at -0.36, exactly where the bare forearm begins; the forearm ends at -0.64,
  // near the height where the shovel is attached.
  const auto arm = Cached(std::make_pair(3, style), [&] {
    return MeshBuilder()
        .Add(PrimitiveType::Cube, {0.0f, -0.18f, 0.0f}, {0.17f, 0.36f, 0.19f}, style.shirt)
        .Add(PrimitiveType::Cube, {0.0f, -0.5f, 0.0f}, {0.14f, 0.28f, 0.15f}, style.skin)
        .Build();
  });
  MeshNode("Arm", pose->leftArm, arm);
  MeshNode("Arm", pose->rightArm, arm);
  // The shovel hangs from the right hand, blade down and ahead.
  Node* shovel =
      MeshNode("Shovel", pose->rightArm, Cached(std::make_pair(4, style), [&] {
                 // The quarter turn about X lays the upright cylinder along Z, so the handle runs
                 // forward to the blade.
                 return MeshBuilder()
                     .Add(PrimitiveType::Cylinder, {0.0f, 0.0f, 0.25f}, {0.05f, 0.35f, 0.05f},
                          style.toolHandle, Quaternion::AngleAxis(90.0f, Vector3::Right()))
                     .Add(PrimitiveType::Cube, {0.0f, 0.0f, 0.68f}, {0.22f, 0.03f, 0.26f}, style.toolBlade)
                     .Build();
               }));
  shovel->SetLocalPosition({0.0f, -0.6f, 0.05f});
  return root;
}

// Only the kind is in the key: colour is applied by the renderer, so coins of any colour share one
// mesh.
Node* Models::TreasurePiece(TreasurePieceKind kind, Node* parent, Color color) {
  // Shaped in white and shades of it; the renderer's colour makes it gold, silver or a gem.
  const auto mesh = Cached(kind, [kind] {
    MeshBuilder b;
    const Color white = Color::White();
    switch (kind) {
      case TreasurePieceKind::Coin:
        b.Add(PrimitiveType::Cylinder, {}, {0.4f, 0.03f, 0.4f}, white);
        // Narrower but slightly thicker than the coin, so it shows as a darker raised disc on both
        // faces.
        b.Add(PrimitiveType::Cylinder, {}, {0.28f, 0.035f, 0.28f}, Shade(white, 0.85f));
        break;
      case TreasurePieceKind::Gem:
        b.Add(PrimitiveType::Cone, {0.0f, 0.1f, 0.0f}, {0.34f, 0.2f, 0.34f}, white);
        // The half turn about X points this cone down, mirroring the upper one; its darker shade
        // sets the halves apart.
        b.Add(PrimitiveType::Cone, {0.0f, -0.1f, 0.0f}, {0.34f, 0.2f, 0.34f}, Shade(white, 0.8f),
              Quaternion::AngleAxis(180.0f, Vector3::Right()));
        break;
      case TreasurePieceKind::Bar:
        b.Add(PrimitiveType::Cube, {}, {0.42f, 0.14f, 0.2f}, white);
        // Spans 0.06 to 0.10 in height while the bar's top is at 0.07, so the step sinks in a
        // little and leaves no gap.
        b.Add(PrimitiveType::Cube, {0.0f, 0.08f, 0.0f}, {0.34f, 0.04f, 0.14f}, white);
        break;
    }
    return b.Build();
  });
  return MeshNode("TreasurePiece", parent, mesh, color);
}

Node* Models::Hole(Node* parent, Color pit, Color rim) {
  const auto mesh = Cached(std::make_pair(pit, rim), [&] {
    MeshBuilder b;
    b.Add(PrimitiveType::Cylinder, {0.0f, 0.01f, 0.0f}, {1.0f, 0.01f, 1.0f}, rim);
    // Sits 0.015 above the equally thick rim disc, so its top is not hidden inside it and the rim
    // shows as a ring around it.
    b.Add(PrimitiveType::Cylinder, {0.0f, 0.025f, 0.0f}, {0.72f, 0.01f, 0.72f}, pit);
    // A few clods thrown out around the rim.
    for (Vector3 at :
         {Vector3{0.55f, 0.05f, 0.1f}, Vector3{-0.45f, 0.05f, 0.35f}, Vector3{0.05f, 0.05f, -0.58f}})
      b.Add(PrimitiveType::Cube, at, {0.16f, 0.1f, 0.14f}, rim,
            Quaternion::AngleAxis(at.x * 60.0f, Vector3::Up()));
    return b.Build();
  });
  return MeshNode("Hole", parent, mesh);
}

Node* Models::Tree(Node* parent) {
  // Tree and Rock both use string keys and so share a cache; their names must stay different.
  const auto mesh = Cached(std::string("tree"), [] {
    const Color bark{0.45f, 0.30f, 0.18f, 1.0f}, leaves{0.20f, 0.55f, 0.25f, 1.0f};
    return MeshBuilder()
        .Add(PrimitiveType::Cylinder, {0.0f, 0.7f, 0.0f}, {0.4f, 0.7f, 0.4f}, bark)
        .Add(PrimitiveType::Cone, {0.0f, 1.9f, 0.0f}, {1.8f, 1.5f, 1.8f}, leaves)
        .Add(PrimitiveType::Cone, {0.0f, 2.6f, 0.0f}, {1.2f, 1.0f, 1.2f}, Shade(leaves, 1.15f))
        .Build();
  });
  return MeshNode("Tree", parent, mesh);
}

Node* Models::Rock(Node* parent) {
  const auto mesh = Cached(std::string("rock"), [] {
    const Color stone{0.55f, 0.56f, 0.58f, 1.0f};
    return MeshBuilder()
        .Add(PrimitiveType::Sphere, {0.0f, 0.25f, 0.0f}, {1.0f, 0.7f, 0.85f}, stone,
             Quaternion::AngleAxis(25.0f, Vector3::Up()))
        .Add(PrimitiveType::Sphere, {0.35f, 0.15f, 0.3f}, {0.45f, 0.35f, 0.4f}, Shade(stone, 0.85f))
        .Build();
  });
  return MeshNode("Rock", parent, mesh);
}

ChestModel Models::Chest(Node* parent, Color wood, Color metal, float openAngle) {
  constexpr float width = 1.0f, depth = 0.7f, bodyHeight = 0.55f, lidHeight = 0.25f;
  const Color dark = Shade(wood, 0.6f);
  ChestModel chest;
  chest.root = Node::Create("Chest", parent);
  // `openAngle` is left out of the key because it only turns a node, and `dark` because it follows
  // from `wood`. The 1 and 2 keep the body and lid apart. The body is a solid box, so the treasure
  // lies on its top face, under the closed lid.
  chest.bottom = MeshNode("ChestBottom", chest.root, Cached(std::make_tuple(1, wood, metal), [&] {
    return MeshBuilder()
        .Add(PrimitiveType::Cube, {0, bodyHeight / 2, 0}, {width, bodyHeight, depth}, wood)
        // Bands round the sides, and the treasure heaped inside, seen once the lid is up.
        .Add(PrimitiveType::Cube, {-0.3f, bodyHeight / 2, 0}, {0.08f, bodyHeight, depth + 0.02f}, dark)
        .Add(PrimitiveType::Cube, {0.3f, bodyHeight / 2, 0}, {0.08f, bodyHeight, depth + 0.02f}, dark)
        .Add(PrimitiveType::Cube, {0, bodyHeight - 0.01f, 0}, {width - 0.1f, 0.04f, depth - 0.1f}, metal)
        .Add(PrimitiveType::Sphere, {0.12f, bodyHeight, 0.05f}, {0.3f, 0.14f, 0.3f}, metal)
        .Build();
  }));
  // The lid's node is its hinge: the lid reaches forward (+Z) from it.
  const Vector3 hinge{0, bodyHeight, -depth / 2};
  // The hinge is at z = -0.35 and the lid box spans 0 to 0.7 from it, so unturned it covers the
  // body exactly and brings the height to 0.55 + 0.25 = 0.8.
  chest.top = Pivot(chest.root, "ChestTop", hinge);
  MeshNode("Lid", chest.top, Cached(std::make_tuple(2, wood, metal), [&] {
    return MeshBuilder()
        .Add(PrimitiveType::Cube, {0, lidHeight / 2, depth / 2}, {width, lidHeight, depth}, wood)
        .Add(PrimitiveType::Cube, {-0.3f, lidHeight / 2, depth / 2}, {0.08f, lidHeight, depth + 0.02f}, dark)
        .Add(PrimitiveType::Cube, {0.3f, lidHeight / 2, depth / 2}, {0.08f, lidHeight, depth + 0.02f}, dark)
        .Add(PrimitiveType::Cube, {0, 0.06f, depth + 0.02f}, {0.16f, 0.12f, 0.05f}, metal)  // the lock
        .Build();
  }));
  // Has the same parent and position as the lid's node, so its local rotation can be applied to
  // the lid directly.
  chest.openTopReference = Pivot(chest.root, "OpenTopReference", hinge);
  // A negative turn about X lifts the lid's front (+Z) up and back over the hinge.
  chest.openTopReference->SetLocalRotation(Quaternion::AngleAxis(-openAngle, Vector3::Right()));
  return chest;
}

}  // namespace Engine
