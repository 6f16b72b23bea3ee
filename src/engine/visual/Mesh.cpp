/*
 * Generates the primitive shapes and answers queries on a mesh's triangles and bounds. The shape
 * builders add vertices first and then index them, leaving the winding to AddTriangleFacing, which
 * needs only a rough outward direction. Vertices are shared where shading should be smooth and
 * repeated where it should break. Create builds a new mesh at each call, while Primitive hands out
 * one shared set.
 */
#include "engine/visual/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/math/Mathf.h"

namespace Engine {
namespace {

// Each segment spans 30 degrees, and each sphere ring 22.5 degrees from pole to pole.
constexpr int RoundSegments = 12;
constexpr int SphereRings = 8;

// Returns the new vertex's index. Positions and normals are pushed together so that the two lists
// stay aligned.
int AddVertex(Mesh& mesh, Vector3 position, Vector3 normal) {
  mesh.vertices.push_back(position);
  mesh.normals.push_back(normal);
  return mesh.VertexCount() - 1;
}

// Adds the triangle so that its front faces `outward`, whatever order the corners came in.
void AddTriangleFacing(Mesh& mesh, int a, int b, int c, Vector3 outward) {
  const Vector3 pa = mesh.vertices[static_cast<size_t>(a)];
  const Vector3 pb = mesh.vertices[static_cast<size_t>(b)];
  const Vector3 pc = mesh.vertices[static_cast<size_t>(c)];
  // Only the sign counts, so `outward` need not be unit length. Swapping two corners reverses the
  // winding and thus the front face.
  if (Vector3::Dot(Vector3::Cross(pb - pa, pc - pa), outward) < 0.0f) std::swap(b, c);
  mesh.triangles.insert(mesh.triangles.end(), {a, b, c});
}

// A quad of four corners in order around its edge, facing `normal`, with flat normals.
void AddQuad(Mesh& mesh, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, Vector3 normal) {
  const int a = AddVertex(mesh, p0, normal), b = AddVertex(mesh, p1, normal);
  const int c = AddVertex(mesh, p2, normal), d = AddVertex(mesh, p3, normal);
  // Splits along the p0-p2 diagonal. The corners must run around the edge, or the two triangles
  // would overlap.
  AddTriangleFacing(mesh, a, b, c, normal);
  AddTriangleFacing(mesh, a, c, d, normal);
}

// The modulo makes segment 12 the very same point as segment 0, so a ring closes without a
// rounding gap. With radius 1 and y 0 the result doubles as an outward unit normal.
Vector3 Ring(int segment, float radius, float y) {
  const float angle = 2.0f * Mathf::Pi * static_cast<float>(segment % RoundSegments) / RoundSegments;
  return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

// A flat disc at height y facing up (+1) or down (-1).
void AddCap(Mesh& mesh, float radius, float y, float facing) {
  // The cap gets rim vertices of its own, because the side's vertices at the same places carry
  // other normals; sharing them would smooth away the edge.
  const Vector3 normal{0.0f, facing, 0.0f};
  const int centre = AddVertex(mesh, {0.0f, y, 0.0f}, normal);
  const int first = mesh.VertexCount();
  for (int s = 0; s < RoundSegments; ++s) AddVertex(mesh, Ring(s, radius, y), normal);
  // A fan around the centre; the modulo joins the last rim vertex (11) back to the first.
  for (int s = 0; s < RoundSegments; ++s)
    AddTriangleFacing(mesh, centre, first + s, first + (s + 1) % RoundSegments, normal);
}

Mesh Cube() {
  Mesh mesh;
  const float h = 0.5f;
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {-1.0f, 1.0f}) {
      Vector3 n{}, u{}, v{};
      n[axis] = sign;
      // Half-edges along the two other axes. For axis 0 and sign 1, u is (0, 0.5, 0), v is (0, 0,
      // 0.5) and the face centre is (0.5, 0, 0). The six faces share no vertices, which gives 24
      // in all.
      u[(axis + 1) % 3] = h;
      v[(axis + 2) % 3] = h;
      const Vector3 c = n * h;
      AddQuad(mesh, c - u - v, c + u - v, c + u + v, c - u + v, n);
    }
  }
  return mesh;
}

Mesh Plane() {
  Mesh mesh;
  const float h = 5.0f;
  AddQuad(mesh, {-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}, Vector3::Up());
  return mesh;
}

Mesh Sphere() {
  Mesh mesh;
  const float r = 0.5f;
  // Rows of vertices from the south pole to the north pole; the seam column is duplicated so
  // every quad has its own corners.
  for (int ring = 0; ring <= SphereRings; ++ring) {
    const float polar = Mathf::Pi * static_cast<float>(ring) / SphereRings;
    // Ring 0 is the south pole with y = -1 and radius 0; ring 4 is the equator with y = 0 and
    // radius 1.
    const float y = -std::cos(polar), radius = std::sin(polar);
    for (int s = 0; s <= RoundSegments; ++s) {
      const float angle = 2.0f * Mathf::Pi * static_cast<float>(s) / RoundSegments;
      const Vector3 n{radius * std::cos(angle), y, radius * std::sin(angle)};
      // On a sphere around the origin the unit position is also the normal.
      AddVertex(mesh, n * r, n);
    }
  }
  // One more than the segments because of the repeated seam column.
  const int row = RoundSegments + 1;
  for (int ring = 0; ring < SphereRings; ++ring) {
    for (int s = 0; s < RoundSegments; ++s) {
      // a and b lie on the lower ring, c and d right above them: ring 1, segment 2 gives 15, 16,
      // 28 and 29.
      const int a = ring * row + s, b = a + 1, c = a + row, d = c + 1;
      const Vector3 mid =
          (mesh.vertices[static_cast<size_t>(a)] + mesh.vertices[static_cast<size_t>(d)]) * 0.5f;
      // The pole rows collapse to a point: skip the degenerate half of their quads.
      if (ring != 0) AddTriangleFacing(mesh, a, b, d, mid);
      // With the pole halves left out, 168 triangles remain of 8 x 12 x 2.
      if (ring != SphereRings - 1) AddTriangleFacing(mesh, a, d, c, mid);
    }
  }
  return mesh;
}

Mesh Cylinder() {
  Mesh mesh;
  const float r = 0.5f, h = 1.0f;
  const int first = mesh.VertexCount();
  for (int s = 0; s < RoundSegments; ++s) {
    const Vector3 n = Ring(s, 1.0f, 0.0f);
    AddVertex(mesh, Ring(s, r, -h), n);
    AddVertex(mesh, Ring(s, r, h), n);
  }
  for (int s = 0; s < RoundSegments; ++s) {
    // Bottom vertices have even indices and top ones odd. The last segment wraps: a = 22, b = 23,
    // c = 0, d = 1.
    const int a = first + 2 * s, b = a + 1;
    const int c = first + 2 * ((s + 1) % RoundSegments), d = c + 1;
    // The sum of the two edge normals points out through the middle of the face.
    const Vector3 outward = Ring(s, 1.0f, 0.0f) + Ring(s + 1, 1.0f, 0.0f);
    AddTriangleFacing(mesh, a, b, d, outward);
    AddTriangleFacing(mesh, a, d, c, outward);
  }
  AddCap(mesh, r, h, 1.0f);
  AddCap(mesh, r, -h, -1.0f);
  return mesh;
}

Mesh Cone() {
  Mesh mesh;
  const float r = 0.5f, bottom = -0.5f, top = 0.5f;
  // Side normals lean up by the slope: (cos, r / height, sin), normalised.
  const float rise = r / (top - bottom);
  for (int s = 0; s < RoundSegments; ++s) {
    // Normals at the base depend only on the angle, so neighbouring faces agree along their common
    // edge and the side looks smooth.
    const Vector3 n0 = (Ring(s, 1.0f, 0.0f) + Vector3(0, rise, 0)).Normalized();
    const Vector3 n1 = (Ring(s + 1, 1.0f, 0.0f) + Vector3(0, rise, 0)).Normalized();
    const Vector3 nApex = (n0 + n1).Normalized();
    const int a = AddVertex(mesh, Ring(s, r, bottom), n0);
    const int b = AddVertex(mesh, Ring(s + 1, r, bottom), n1);
    // The apex is repeated for each face, since no single normal would suit all sides there.
    const int apex = AddVertex(mesh, {0.0f, top, 0.0f}, nApex);
    AddTriangleFacing(mesh, a, apex, b, nApex);
  }
  AddCap(mesh, r, bottom, -1.0f);
  return mesh;
}

}  // namespace

void Mesh::GetTriangles(std::vector<int>& out, int subMesh) const {
  // `out` is emptied first, so it must not be this mesh's own `triangles`.
  out.clear();
  if (subMeshes.empty()) {
    if (subMesh == 0) out.assign(triangles.begin(), triangles.end());
    return;
  }
  if (subMesh < 0 || static_cast<size_t>(subMesh) >= subMeshes.size()) return;
  const SubMesh& part = subMeshes[static_cast<size_t>(subMesh)];
  const auto size = static_cast<long>(triangles.size());
  const long start = std::clamp<long>(part.indexStart, 0, size);
  // The lower bound is `start`, so a negative count yields nothing. With 12 indices, a run from 9
  // of length 6 is cut to the last 3.
  const long end = std::clamp<long>(static_cast<long>(part.indexStart) + part.indexCount, start, size);
  out.assign(triangles.begin() + start, triangles.begin() + end);
}

Vector3 Mesh::BoundsMin() const {
  if (vertices.empty()) return {};
  // Starts from a real vertex, as starting from zero would stretch the box to the origin.
  Vector3 low = vertices.front();
  for (Vector3 v : vertices) low = Vector3::Min(low, v);
  return low;
}

Vector3 Mesh::BoundsMax() const {
  if (vertices.empty()) return {};
  Vector3 high = vertices.front();
  for (Vector3 v : vertices) high = Vector3::Max(high, v);
  return high;
}

Mesh Mesh::Create(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Cube:
      return Cube();
    case PrimitiveType::Plane:
      return Plane();
    case PrimitiveType::Sphere:
      return Sphere();
    case PrimitiveType::Cylinder:
      return Cylinder();
    case PrimitiveType::Cone:
      return Cone();
  }
  // Reached only by a value outside the enumerators.
  return Cube();
}

const Mesh& Mesh::Primitive(PrimitiveType type) {
  // Built once, never freed: renderers may hold on to them until exit.
  static const auto* meshes = new std::array<Mesh, PrimitiveTypeCount>{
      Create(PrimitiveType::Cube), Create(PrimitiveType::Plane), Create(PrimitiveType::Sphere),
      Create(PrimitiveType::Cylinder), Create(PrimitiveType::Cone)};
  // The enum value is the array index, so the list above must keep the order of PrimitiveType, and
  // a new kind needs an entry there.
  return (*meshes)[static_cast<size_t>(type)];
}

}  // namespace Engine
