#pragma once
// The UI of a frame as plain data: shapes and text runs in window pixels (origin top-left,
// y down), back to front. Canvas graphics append themselves to it (Graphic::AppendTo), the
// window only draws it.
// - A shape is a triangle fan over its vertices, with texture coordinates in its sprite (0..1,
//   v down) or a plain colour when it names no sprite.
// - A mesh is a list of triangles, each three indices into the vertices, for graphics that fill
//   their own geometry (MeshGraphic); it names no sprite.
// - A text run is one laid-out line: its characters, the top-left corner of the line and the font
//   size in pixels. The engine wraps and aligns (TextLayout); the window draws runs as they are.
// Strings point into the components: use a list before the scene changes.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/canvas/TextLabel.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/text/TextLayout.h"

namespace Engine {

struct UiVertex {
  Vector2 position;  // window pixels, origin top-left
  Vector2 uv;        // in the sprite, origin top-left
  Color color = Color::White();  // times the command's colour (shading of meshes)
};

enum class UiCommandKind { Shape, Mesh, Text };

struct UiCommand {
  UiCommandKind kind = UiCommandKind::Shape;
  Color color;
  std::string_view sprite;   // shapes: the sprite's name (empty: plain colour)
  uint32_t firstVertex = 0;  // shapes: a fan around the first vertex
  uint32_t vertexCount = 0;
  uint32_t firstIndex = 0;  // meshes: triangles from `indices`
  uint32_t indexCount = 0;
  std::string_view text;  // text runs: the characters of one line
  Vector2 origin;         // text runs: the line's top-left corner
  float pixelSize = 0.0f;
};

struct UiDrawList {
  std::vector<UiCommand> commands;
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;  // meshes' triangles, into `vertices`
  int screenHeight = 0;  // pixels; positions are measured down from the top
  TextLayout textScratch;  // kept between frames, so laying labels out allocates nothing

  // Empties the list (keeping its memory) for a screen `height` pixels high.
  void Clear(int height);

  // The top-left corner of a block of `size` placed in `box` (both window pixels, y down).
  static Vector2 AlignBlock(const Rect& box, Vector2 size, TextAnchor alignment);
  // The share of the free width left of a line for an alignment: 0, 0.5 or 1.
  static float HorizontalShare(TextAnchor alignment);
};

}  // namespace Engine
