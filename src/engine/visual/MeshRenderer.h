#pragma once
// Draws a mesh at its node's transform in one colour: one of the primitives, or a mesh of its
// own. Pure data: the window's renderer reads every active and enabled mesh renderer each frame.
//
// Defaults: a white, lit cube. A colour with alpha below 1 is blended over what lies behind it;
// `lit` false draws the flat colour without light (markers, rings, glowing things). Only front
// faces are drawn, so a node mirrored by a negative scale shows its inside: build mirrored
// parts with MeshBuilder, which keeps them facing out.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnabledList.h"
#include "engine/math/Color.h"
#include "engine/visual/Mesh.h"

namespace Engine {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(PrimitiveType primitiveType, Color meshColor = Color::White())
      : primitive(primitiveType), color(meshColor) {}
  ~MeshRenderer() override;

  PrimitiveType primitive = PrimitiveType::Cube;
  // Drawn instead of the primitive when set; may be shared by many renderers.
  std::shared_ptr<const Mesh> mesh;
  Color color = Color::White();
  bool lit = true;

  // The mesh this renderer draws.
  const Mesh& DrawnMesh() const { return mesh ? *mesh : Mesh::Primitive(primitive); }

  // Every active and enabled mesh renderer, in enable order.
  static EnabledList<MeshRenderer>& ActiveRenderers();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  EnabledSlot enabledSlot;
};

}  // namespace Engine
