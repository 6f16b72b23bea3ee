#pragma once
// Triangle geometry: vertex positions, one normal per vertex, optional vertex colours (one per
// vertex, multiplied by the renderer's colour; none means white), and triangles as index triples.
// The triangles may be split into sub-meshes (parts drawn with different materials): each is a
// run of `triangles`; with none listed the whole list is sub-mesh 0.
// The front face of a triangle (a, b, c) is the side that Cross(b - a, c - a) points to; closed
// meshes have their front faces outside. A mesh is plain data: renderers upload it and upload
// again when `version` changes, so bump it after editing a mesh that is being drawn.
//
// The primitives, each centred on the origin:
// - Cube: 1 x 1 x 1, flat faces.
// - Plane: 10 x 10 in the XZ plane, facing +Y, one-sided.
// - Sphere: diameter 1 (12 segments, 8 rings), smooth.
// - Cylinder: diameter 1, height 2 along Y (12 segments), smooth side, flat caps.
// - Cone: base diameter 1 at y = -0.5, apex at y = 0.5 (12 segments), smooth side, flat base.
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Engine {

enum class PrimitiveType { Cube, Plane, Sphere, Cylinder, Cone };
inline constexpr int PrimitiveTypeCount = 5;

struct SubMesh {
  int indexStart = 0;  // into `triangles`, a multiple of 3
  int indexCount = 0;  // a multiple of 3
};

struct Mesh {
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Color> colors;
  std::vector<int> triangles;
  std::vector<SubMesh> subMeshes;
  uint32_t version = 0;

  int VertexCount() const { return static_cast<int>(vertices.size()); }
  int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }
  int SubMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
  // Replaces `out` with the triangle indices of one sub-mesh (empty for a sub-mesh that does not
  // exist; a run reaching past the list is cut at its end).
  void GetTriangles(std::vector<int>& out, int subMesh) const;
  // Replaces `out` with the positions, or the normals.
  void GetVertices(std::vector<Vector3>& out) const { out.assign(vertices.begin(), vertices.end()); }
  void GetNormals(std::vector<Vector3>& out) const { out.assign(normals.begin(), normals.end()); }
  // The smallest and largest corner of the vertices' bounding box (zero for an empty mesh).
  Vector3 BoundsMin() const;
  Vector3 BoundsMax() const;

  // Builds a fresh copy of a primitive.
  static Mesh Create(PrimitiveType type);
  // The shared, never-changing copy of a primitive (built on first use).
  static const Mesh& Primitive(PrimitiveType type);
};

}  // namespace Engine
