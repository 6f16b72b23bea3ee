#pragma once
// A picture in the world: one quad of `size` world units (times the node's scale) centred on its
// node, tinted by `color`, showing the window's sprite of that name (assets/sprites). Lying in
// the node's local XZ plane by default (a ring on the ground, its picture's top toward the
// node's +Z), or facing the camera when `faceCamera` is set (then only the node's position and
// scale count). A fully transparent sprite draws nothing.
//
// An outline keeps the picture visible on ground as light as it is: two copies of the picture,
// one grown and one shrunk by `outlineWidth` world units on each side, drawn just behind it in
// `outlineColor` with its alpha times the sprite's (so it fades and vanishes with the sprite). A
// ring's band gets an edge inside and out; a filled picture a frame around it.
// Defaults: white, the "ring" sprite, 1 x 1, lying flat, no outline.
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/WorldDrawable.h"

namespace Engine {

class SpriteRenderer : public WorldDrawable {
 public:
  Color color = Color::White();
  std::string_view sprite = "ring";  // a sprite the window knows (assets/sprites)
  Vector2 size{1, 1};                // world units, times the node's scale
  bool faceCamera = false;           // false: lies in the node's local XZ plane
  float outlineWidth = 0.0f;         // world units, times the node's scale; 0: none
  Color outlineColor{0.0f, 0.0f, 0.0f, 0.6f};

  void AppendQuads(std::vector<WorldQuad>& quads, const CameraView& camera) const override;
};

}  // namespace Engine
