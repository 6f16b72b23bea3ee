/*
 * Adds one quad per visible sprite, either spanned by the camera's axes or laid flat through the
 * node's transform. Both branches list the corners in the same order: bottom left, top left, top
 * right, bottom right.
 */
#include "engine/visual/SpriteRenderer.h"

#include "engine/core/Node.h"

namespace Engine {

void SpriteRenderer::AppendQuads(std::vector<WorldQuad>& quads, const CameraView& camera) const {
  if (!(color.a > 0.0f)) return;
  const Node& node = GetNode();
  const float halfX = size.x * 0.5f, halfY = size.y * 0.5f;
  WorldQuad& quad = quads.emplace_back();
  if (faceCamera) {
    // The camera's axes ignore the node's rotation, so scale must be applied by hand;
    // TransformPoint already includes it below.
    const Vector3 scale = node.LossyScale();
    const Vector3 centre = node.Position();
    const Vector3 right = camera.right * (halfX * scale.x), up = camera.up * (halfY * scale.y);
    quad.corners[0] = centre - right - up;
    quad.corners[1] = centre - right + up;
    quad.corners[2] = centre + right + up;
    quad.corners[3] = centre + right - up;
  } else {
    // Seen from above (the node's +Y), the picture's top points along the node's +Z.
    quad.corners[0] = node.TransformPoint({-halfX, 0, -halfY});
    quad.corners[1] = node.TransformPoint({-halfX, 0, halfY});
    quad.corners[2] = node.TransformPoint({halfX, 0, halfY});
    quad.corners[3] = node.TransformPoint({halfX, 0, -halfY});
  }
  quad.color = color;
  quad.sprite = sprite;
}

}  // namespace Engine
