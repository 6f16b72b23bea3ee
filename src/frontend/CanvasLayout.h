#pragma once
// Lays the canvas UI out in window pixels (origin top-left, y down) as a list of draw commands,
// back to front: canvases by sort order, graphics in hierarchy order.
// - An Image becomes a shape: a triangle fan over its (possibly turned) rectangle, cut to its
//   fill amount when filled (horizontal from the left, vertical from the bottom, radial
//   clockwise from the top), with texture coordinates of its sprite (0..1, v down). Fully
//   clear images (touch areas) and empty fills are left out.
// - A TextLabel becomes a text box: its screen rectangle and its font size in pixels (the
//   canvas units scaled as its rectangle is).
// - A graphic under a Button that is not interactable is tinted by the button's disabled tint.
// Plain data, no GPU: the UI renderer draws the list.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/canvas/TextLabel.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace Engine {
class Image;
class TextLabel;
}  // namespace Engine

namespace Engine::Frontend {

struct UiVertex {
  Vector2 position;  // window pixels, origin top-left
  Vector2 uv;        // in the sprite, origin top-left
};

enum class UiCommandKind { Shape, Text };

struct UiCommand {
  UiCommandKind kind = UiCommandKind::Shape;
  Color color;
  std::string_view sprite;   // shapes: the sprite's name (empty: plain colour)
  uint32_t firstVertex = 0;  // shapes: a fan around the first vertex
  uint32_t vertexCount = 0;
  std::string_view text;  // texts
  Rect box;               // texts: x, y of the top-left corner, in window pixels
  float pixelSize = 0.0f;
  TextAnchor alignment = TextAnchor::MiddleCenter;
};

class CanvasLayout {
 public:
  // Rebuilds the list from the active canvases for a screen of `screenHeight` pixels. The
  // strings point into the components: use the list before the scene changes.
  void Build(int screenHeight);

  const std::vector<UiCommand>& Commands() const { return commands; }
  const std::vector<UiVertex>& Vertices() const { return vertices; }

  // The top-left corner of a block of `size` placed in `box` (both window pixels, y down).
  static Vector2 AlignBlock(const Rect& box, Vector2 size, TextAnchor alignment);
  // The share of the free width left of a line for an alignment: 0, 0.5 or 1.
  static float HorizontalShare(TextAnchor alignment);

 private:
  void AddImage(const Image& image, Color color, int screenHeight);
  void AddText(const TextLabel& label, Color color, int screenHeight);

  std::vector<UiCommand> commands;
  std::vector<UiVertex> vertices;
};

}  // namespace Engine::Frontend
