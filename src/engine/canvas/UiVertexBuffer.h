#pragma once
// The geometry a canvas graphic fills for itself (MeshGraphic::OnPopulateMesh): vertices in the
// graphic's local canvas units (relative to its pivot, z out of the canvas plane) and triangles
// as index triples into them. Its memory is kept across Clear(), so refilling it allocates
// nothing once it has grown.
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine {

// An 8-bit RGBA colour, as UI vertices carry it.
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;

  static constexpr Color32 White() { return {255, 255, 255, 255}; }
  constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
  friend constexpr bool operator==(Color32, Color32) = default;
};

struct UiMeshVertex {
  Vector3 position;
  Vector3 normal{0.0f, 0.0f, -1.0f};
  Vector4 tangent{1.0f, 0.0f, 0.0f, -1.0f};
  Color32 color = Color32::White();
  Vector2 uv0;
};

class UiVertexBuffer {
 public:
  void Clear() {
    vertices.clear();
    indices.clear();
  }
  void AddVert(const UiMeshVertex& vertex) { vertices.push_back(vertex); }
  void AddVert(Vector3 position, Color32 color, Vector2 uv0, Vector3 normal, Vector4 tangent) {
    vertices.push_back({position, normal, tangent, color, uv0});
  }
  // A triangle of three vertex indices; its front faces the side Cross(b - a, c - a) points to.
  void AddTriangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }

  int CurrentVertCount() const { return static_cast<int>(vertices.size()); }
  int CurrentIndexCount() const { return static_cast<int>(indices.size()); }
  const std::vector<UiMeshVertex>& Vertices() const { return vertices; }
  const std::vector<int>& Indices() const { return indices; }

 private:
  std::vector<UiMeshVertex> vertices;
  std::vector<int> indices;
};

}  // namespace Engine
