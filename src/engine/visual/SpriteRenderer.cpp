#include "engine/visual/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace Engine {

namespace {

// How far behind the picture its outline is drawn, along the view: enough that sorting the quads
// by depth always puts the outline first, far too little to see.
constexpr float OutlineBehind = 1e-3f;

}  // namespace

void SpriteRenderer::AppendQuads(std::vector<WorldQuad>& quads, const CameraView& camera) const {
  if (!(color.a > 0.0f)) return;
  const Node& node = GetNode();
  const auto append = [&](float halfX, float halfY, Color tint, Vector3 shift) {
    WorldQuad& quad = quads.emplace_back();
    if (faceCamera) {
      const Vector3 scale = node.LossyScale();
      const Vector3 centre = node.Position() + shift;
      const Vector3 right = camera.right * (halfX * scale.x), up = camera.up * (halfY * scale.y);
      quad.corners[0] = centre - right - up;
      quad.corners[1] = centre - right + up;
      quad.corners[2] = centre + right + up;
      quad.corners[3] = centre + right - up;
    } else {
      // Seen from above (the node's +Y), the picture's top points along the node's +Z.
      quad.corners[0] = node.TransformPoint({-halfX, 0, -halfY}) + shift;
      quad.corners[1] = node.TransformPoint({-halfX, 0, halfY}) + shift;
      quad.corners[2] = node.TransformPoint({halfX, 0, halfY}) + shift;
      quad.corners[3] = node.TransformPoint({halfX, 0, -halfY}) + shift;
    }
    quad.color = tint;
    quad.sprite = sprite;
  };
  const float halfX = size.x * 0.5f, halfY = size.y * 0.5f;
  const Color rim(outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * color.a);
  if (outlineWidth > 0.0f && rim.a > 0.0f) {
    const Vector3 behind = camera.forward * OutlineBehind;
    append(halfX + outlineWidth, halfY + outlineWidth, rim, behind);
    append(std::max(0.0f, halfX - outlineWidth), std::max(0.0f, halfY - outlineWidth), rim, behind);
  }
  append(halfX, halfY, color, Vector3::Zero());
}

}  // namespace Engine
