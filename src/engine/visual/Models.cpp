#include "engine/visual/Models.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/visual/MeshRenderer.h"

namespace Engine {
namespace {

Node* Part(Node* parent, std::string name, PrimitiveType type, Color color, Vector3 position,
           Vector3 scale, Quaternion rotation = Quaternion::Identity()) {
  Node* node = Node::Create(std::move(name), parent);
  node->SetLocalPosition(position);
  node->SetLocalScale(scale);
  node->SetLocalRotation(rotation);
  node->AddComponent<MeshRenderer>(type, color);
  return node;
}

Node* Pivot(Node* parent, std::string name, Vector3 position) {
  Node* node = Node::Create(std::move(name), parent);
  node->SetLocalPosition(position);
  return node;
}

// The cell spans [-1, 1] on X and Z. Edge pieces keep grass on the land side and slope into the
// water through a sand strip of this width.
constexpr float Half = 1.0f;
constexpr float Beach = 0.7f;
constexpr float GrassDepth = 0.25f;

void GroundBlock(Node* tile, const IslandTileStyle& style, float x0, float x1, float z0, float z1) {
  const Vector3 centre{(x0 + x1) * 0.5f, 0.0f, (z0 + z1) * 0.5f};
  const Vector3 size{x1 - x0, 0.0f, z1 - z0};
  Part(tile, "Grass", PrimitiveType::Cube, style.grass, {centre.x, -GrassDepth * 0.5f, centre.z},
       {size.x, GrassDepth, size.z});
  const float earthDepth = 1.2f;
  Part(tile, "Earth", PrimitiveType::Cube, style.earth,
       {centre.x, -GrassDepth - earthDepth * 0.5f, centre.z}, {size.x, earthDepth, size.z});
}

// A sand strip along one side, sloping from ground level down under the water. `outward` is the
// side's direction (-X or -Z); the strip spans the side's full length from `along0` to `along1`.
void BeachStrip(Node* tile, const IslandTileStyle& style, Vector3 outward, float along0, float along1) {
  const bool alongX = outward.z != 0.0f;  // a -Z side runs along X
  const float length = along1 - along0, mid = (along0 + along1) * 0.5f;
  const float inner = -Half + Beach;      // where grass ends
  const float across = (inner + -Half) * 0.5f;
  const Vector3 centre = alongX ? Vector3{mid, -0.2f, across} : Vector3{across, -0.2f, mid};
  const Vector3 size = alongX ? Vector3{length, 0.5f, Beach * 1.05f} : Vector3{Beach * 1.05f, 0.5f, length};
  // Tilted so the outer edge dips under water: about X for a -Z side, about Z for a -X side.
  const Quaternion tilt = alongX ? Quaternion::AngleAxis(-14.0f, Vector3::Right())
                                 : Quaternion::AngleAxis(14.0f, Vector3::Forward());
  Part(tile, "Sand", PrimitiveType::Cube, style.sand, centre, size, tilt);
  const Vector3 foamAt = alongX ? Vector3{mid, style.waterLevel + 0.02f, -Half + 0.05f}
                                : Vector3{-Half + 0.05f, style.waterLevel + 0.02f, mid};
  const Vector3 foamSize = alongX ? Vector3{length, 0.03f, 0.18f} : Vector3{0.18f, 0.03f, length};
  Node* foam = Part(tile, "Foam", PrimitiveType::Cube, style.foam.WithAlpha(0.8f), foamAt, foamSize);
  foam->GetComponent<MeshRenderer>()->lit = false;
}

}  // namespace

Node* Models::IslandTile(IslandTileShape shape, Node* parent, const IslandTileStyle& style) {
  Node* tile = Node::Create("IslandTile", parent);
  const float inner = -Half + Beach;
  switch (shape) {
    case IslandTileShape::Full:
      GroundBlock(tile, style, -Half, Half, -Half, Half);
      break;
    case IslandTileShape::Straight:
      GroundBlock(tile, style, -Half, Half, inner, Half);
      BeachStrip(tile, style, {0, 0, -1}, -Half, Half);
      break;
    case IslandTileShape::Corner:
      GroundBlock(tile, style, inner, Half, inner, Half);
      BeachStrip(tile, style, {0, 0, -1}, -Half, Half);
      BeachStrip(tile, style, {-1, 0, 0}, inner, Half);
      break;
  }
  return tile;
}

Node* Models::Character(Node* parent, const CharacterStyle& style) {
  Node* root = Node::Create("CharacterModel", parent);
  auto* pose = root->AddComponent<CharacterPose>();
  Node* body = Pivot(root, "Body", {});
  pose->body = body;

  pose->leftLeg = Pivot(body, "LeftLeg", {-0.15f, 0.8f, 0.0f});
  pose->rightLeg = Pivot(body, "RightLeg", {0.15f, 0.8f, 0.0f});
  for (Node* leg : {pose->leftLeg, pose->rightLeg}) {
    Part(leg, "Leg", PrimitiveType::Cube, style.trousers, {0.0f, -0.4f, 0.0f}, {0.2f, 0.8f, 0.24f});
    Part(leg, "Boot", PrimitiveType::Cube, style.toolHandle, {0.0f, -0.76f, 0.05f}, {0.22f, 0.1f, 0.32f});
  }
  Part(body, "Torso", PrimitiveType::Cube, style.shirt, {0.0f, 1.15f, 0.0f}, {0.56f, 0.72f, 0.34f});
  Part(body, "Head", PrimitiveType::Sphere, style.skin, {0.0f, 1.72f, 0.0f}, {0.42f, 0.42f, 0.42f});
  Part(body, "Nose", PrimitiveType::Sphere, style.skin, {0.0f, 1.70f, 0.2f}, {0.08f, 0.08f, 0.08f});
  Part(body, "HatBrim", PrimitiveType::Cylinder, style.hat, {0.0f, 1.88f, 0.0f}, {0.62f, 0.02f, 0.62f});
  Part(body, "HatTop", PrimitiveType::Cylinder, style.hat, {0.0f, 1.96f, 0.0f}, {0.34f, 0.08f, 0.34f});

  pose->leftArm = Pivot(body, "LeftArm", {-0.37f, 1.45f, 0.0f});
  pose->rightArm = Pivot(body, "RightArm", {0.37f, 1.45f, 0.0f});
  for (Node* arm : {pose->leftArm, pose->rightArm}) {
    Part(arm, "Sleeve", PrimitiveType::Cube, style.shirt, {0.0f, -0.18f, 0.0f}, {0.17f, 0.36f, 0.19f});
    Part(arm, "Hand", PrimitiveType::Cube, style.skin, {0.0f, -0.5f, 0.0f}, {0.14f, 0.28f, 0.15f});
  }
  // The shovel hangs from the right hand, blade down and ahead.
  Node* tool = Pivot(pose->rightArm, "Shovel", {0.0f, -0.6f, 0.05f});
  Part(tool, "Handle", PrimitiveType::Cylinder, style.toolHandle, {0.0f, 0.0f, 0.25f}, {0.05f, 0.35f, 0.05f},
       Quaternion::AngleAxis(90.0f, Vector3::Right()));
  Part(tool, "Blade", PrimitiveType::Cube, style.toolBlade, {0.0f, 0.0f, 0.68f}, {0.22f, 0.03f, 0.26f});
  return root;
}

Node* Models::TreasurePiece(TreasurePieceKind kind, Node* parent, Color color) {
  Node* root = Node::Create("TreasurePiece", parent);
  switch (kind) {
    case TreasurePieceKind::Coin:
      Part(root, "Coin", PrimitiveType::Cylinder, color, {}, {0.4f, 0.03f, 0.4f});
      Part(root, "Face", PrimitiveType::Cylinder, color * Color(0.85f, 0.85f, 0.85f, 1.0f),
           {}, {0.28f, 0.035f, 0.28f});
      break;
    case TreasurePieceKind::Gem:
      Part(root, "Crown", PrimitiveType::Cone, color, {0.0f, 0.1f, 0.0f}, {0.34f, 0.2f, 0.34f});
      Part(root, "Point", PrimitiveType::Cone, color * Color(0.8f, 0.8f, 0.8f, 1.0f), {0.0f, -0.1f, 0.0f},
           {0.34f, 0.2f, 0.34f}, Quaternion::AngleAxis(180.0f, Vector3::Right()));
      break;
    case TreasurePieceKind::Bar:
      Part(root, "Bar", PrimitiveType::Cube, color, {}, {0.42f, 0.14f, 0.2f});
      Part(root, "Top", PrimitiveType::Cube, color * Color(1.1f, 1.1f, 1.1f, 1.0f), {0.0f, 0.08f, 0.0f},
           {0.34f, 0.04f, 0.14f});
      break;
  }
  return root;
}

Node* Models::Hole(Node* parent, Color pit, Color rim) {
  Node* root = Node::Create("Hole", parent);
  Part(root, "Rim", PrimitiveType::Cylinder, rim, {0.0f, 0.01f, 0.0f}, {1.0f, 0.01f, 1.0f});
  Part(root, "Pit", PrimitiveType::Cylinder, pit, {0.0f, 0.025f, 0.0f}, {0.72f, 0.01f, 0.72f});
  // A few clods thrown out around the rim.
  const Vector3 clods[] = {{0.55f, 0.05f, 0.1f}, {-0.45f, 0.05f, 0.35f}, {0.05f, 0.05f, -0.58f}};
  for (Vector3 at : clods)
    Part(root, "Clod", PrimitiveType::Cube, rim, at, {0.16f, 0.1f, 0.14f},
         Quaternion::AngleAxis(at.x * 60.0f, Vector3::Up()));
  return root;
}

Node* Models::Tree(Node* parent) {
  Node* root = Node::Create("Tree", parent);
  const Color bark{0.45f, 0.30f, 0.18f, 1.0f}, leaves{0.20f, 0.55f, 0.25f, 1.0f};
  Part(root, "Trunk", PrimitiveType::Cylinder, bark, {0.0f, 0.7f, 0.0f}, {0.4f, 0.7f, 0.4f});
  Part(root, "Crown", PrimitiveType::Cone, leaves, {0.0f, 1.9f, 0.0f}, {1.8f, 1.5f, 1.8f});
  Part(root, "Top", PrimitiveType::Cone, leaves * Color(1.15f, 1.15f, 1.15f, 1.0f), {0.0f, 2.6f, 0.0f},
       {1.2f, 1.0f, 1.2f});
  return root;
}

Node* Models::Rock(Node* parent) {
  Node* root = Node::Create("Rock", parent);
  const Color stone{0.55f, 0.56f, 0.58f, 1.0f};
  Part(root, "Stone", PrimitiveType::Sphere, stone, {0.0f, 0.25f, 0.0f}, {1.0f, 0.7f, 0.85f},
       Quaternion::AngleAxis(25.0f, Vector3::Up()));
  Part(root, "Chip", PrimitiveType::Sphere, stone * Color(0.85f, 0.85f, 0.85f, 1.0f), {0.35f, 0.15f, 0.3f},
       {0.45f, 0.35f, 0.4f});
  return root;
}

}  // namespace Engine
