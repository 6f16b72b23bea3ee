#pragma once
// Builds one mesh out of parts, each in its own colour (kept as vertex colours), so a composed
// model that never bends is drawn as a single mesh: fewer instances, and no faces buried inside
// other parts. Faces are flat (one normal per face) unless a part brings its own normals.
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/visual/Matrix4x4.h"
#include "engine/visual/Mesh.h"

namespace Engine {

class MeshBuilder {
 public:
  // A copy of `mesh` moved by `transform` (normals follow), in one colour.
  MeshBuilder& Add(const Mesh& mesh, const Matrix4x4& transform, Color color);
  // A primitive scaled, turned and placed (see Mesh.h for the primitives' sizes).
  MeshBuilder& Add(PrimitiveType type, Vector3 position, Vector3 scale, Color color,
                   Quaternion rotation = Quaternion::Identity());
  // A flat triangle whose front faces the side `outward` points to.
  MeshBuilder& Triangle(Vector3 a, Vector3 b, Vector3 c, Color color, Vector3 outward);
  // A flat quad of corners in order around its edge, front toward `outward`.
  MeshBuilder& Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color, Vector3 outward);

  Mesh Build() { return std::move(mesh); }

 private:
  Mesh mesh;
};

}  // namespace Engine
