/*
 * Gathers transformed parts and single faces into one mesh with a normal and a colour per vertex.
 * Both Add overloads end in the mesh version, and Quad is two calls to Triangle. Each call appends
 * after what is already there and returns the builder, so calls can be chained.
 */
#include "engine/visual/MeshBuilder.h"

namespace Engine {

MeshBuilder& MeshBuilder::Add(const Mesh& part, const Matrix4x4& transform, Color color) {
  // The inverse transpose keeps normals perpendicular under uneven scale. It needs an invertible
  // transform, so no scale axis may be 0.
  const Matrix4x4 normalTransform = transform.Inverse().Transpose();
  // Taken before any vertex is added, since the part's indices count from its own start: after a
  // 24-vertex cube, index 0 becomes 24.
  const int base = mesh.VertexCount();
  for (size_t i = 0; i < part.vertices.size(); ++i) {
    mesh.vertices.push_back(transform.MultiplyPoint3x4(part.vertices[i]));
    const Vector3 n = i < part.normals.size() ? part.normals[i] : Vector3::Up();
    mesh.normals.push_back(normalTransform.MultiplyVector(n).Normalized());
    // Vertex colours are tinted by `color`; vertices without one take it directly.
    mesh.colors.push_back(i < part.colors.size() ? part.colors[i] * color : color);
  }
  // A mirroring transform turns the faces inside out; swap the winding back.
  const Vector3 x = transform.MultiplyVector(Vector3::Right()), y = transform.MultiplyVector(Vector3::Up()),
                z = transform.MultiplyVector(Vector3::Forward());
  // The sign of the determinant: a scale of (-1, 1, 1) gives -1, while two negative axes cancel
  // out.
  const bool mirrored = Vector3::Dot(Vector3::Cross(x, y), z) < 0.0f;
  for (size_t t = 0; t + 2 < part.triangles.size(); t += 3) {
    const int a = base + part.triangles[t], b = base + part.triangles[t + 1],
              c = base + part.triangles[t + 2];
    mesh.triangles.insert(mesh.triangles.end(), {a, mirrored ? c : b, mirrored ? b : c});
  }
  return *this;
}

MeshBuilder& MeshBuilder::Add(PrimitiveType type, Vector3 position, Vector3 scale, Color color,
                              Quaternion rotation) {
  return Add(Mesh::Primitive(type), Matrix4x4::TRS(position, rotation, scale), color);
}

MeshBuilder& MeshBuilder::Triangle(Vector3 a, Vector3 b, Vector3 c, Color color, Vector3 outward) {
  Vector3 normal = Vector3::Cross(b - a, c - a).Normalized();
  // `outward` only chooses the side; the normal itself comes from the corners, which must not lie
  // on one line.
  if (Vector3::Dot(normal, outward) < 0.0f) {
    std::swap(b, c);
    normal = -normal;
  }
  const int base = mesh.VertexCount();
  for (Vector3 p : {a, b, c}) {
    mesh.vertices.push_back(p);
    mesh.normals.push_back(normal);
    mesh.colors.push_back(color);
  }
  mesh.triangles.insert(mesh.triangles.end(), {base, base + 1, base + 2});
  return *this;
}

MeshBuilder& MeshBuilder::Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color, Vector3 outward) {
  // The halves share no vertices, so a quad whose corners are not in one plane shows a crease
  // along a-c.
  Triangle(a, b, c, color, outward);
  return Triangle(a, c, d, color, outward);
}

}  // namespace Engine
