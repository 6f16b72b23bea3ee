#pragma once
// An invisible touch area: it draws nothing but occupies its rectangle for the pointer's
// hit-testing, so a press there reaches the button or handler on its node.
#include "engine/canvas/MeshGraphic.h"

class SelectionArea : public Engine::MeshGraphic {
 protected:
  void OnPopulateMesh(Engine::UiVertexBuffer& vh) override { vh.Clear(); }
};
