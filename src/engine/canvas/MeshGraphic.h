#pragma once
// A canvas graphic that fills its own geometry: OnPopulateMesh writes vertices (local canvas
// units, relative to the pivot) and triangles into a UiVertexBuffer, and the graphic draws them
// through its RectTransform, scaled and turned with it, in its colour times each vertex's.
//
// The fill is kept: it runs again only after SetVerticesDirty() or when the rectangle's size
// has changed, so an unchanged graphic costs one transform of its vertices per frame.
// Drawing: triangles whose front faces away from the viewer (who looks along the canvas's +z)
// are left out, so a closed mesh such as a coin or a cube shows its outside in any turn; with
// `lit` each vertex is shaded by its normal, turned with the node, from a light above left of the
// viewer.
//
// The default fill is the rectangle as two triangles.
#include "engine/canvas/Graphic.h"
#include "engine/canvas/UiVertexBuffer.h"
#include "engine/math/Rect.h"

namespace Engine {

class MeshGraphic : public Graphic {
 public:
  bool lit = false;
  bool cullBackFaces = true;

  // Asks for a new fill before the next draw.
  void SetVerticesDirty() { dirty = true; }
  // The geometry of the last fill (filled now when it is due).
  const UiVertexBuffer& Geometry() const;

  void AppendTo(UiDrawList& list, Color tinted) const override;

 protected:
  virtual void OnPopulateMesh(UiVertexBuffer& vh);

 private:
  void Refill() const;

  mutable UiVertexBuffer buffer;
  mutable Rect filledRect;
  mutable bool dirty = true;
};

}  // namespace Engine
