#pragma once
// The base of the grid tools that show their grid as a board of cubes (the cave and the maze),
// and the node work the grid tools share.
//
// A cube is a child node with an Engine::MeshRenderer (a lit unit cube) whose colour is the
// cell's material. Generated cubes and tiles are held through Refs: anything may remove them.
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "generation/CellGrid.h"

namespace Gridwright {

// Abstract; no state of its own.
class GeneratorBase : public Engine::Component {
 public:
  ~GeneratorBase() override = 0;

 protected:
  GeneratorBase() = default;
};

inline GeneratorBase::~GeneratorBase() = default;

// A unit cube named "Cube" under `parent`, at world position `position`, in `color`.
Engine::Node* CreateCube(Engine::Node& parent, Engine::Vector3 position, Engine::Color color);

// Sets the colour of a cube made by CreateCube; a removed cube is left alone.
void SetCubeColor(const Engine::Ref<Engine::Node>& cube, Engine::Color color);

// The world position of the cube of cell (x, y): (x + 0.5, 0, y + 0.5).
inline Engine::Vector3 CubePosition(GridPosition cell) {
  return {static_cast<float>(cell.x) + 0.5f, 0.0f, static_cast<float>(cell.y) + 0.5f};
}

// Destroys every child of `parent` at once: when it returns, `parent` has no children and the
// old children are inactive (nothing draws them, their components got OnDisabled). Their
// memory goes at the frame's removal point, as every structural change does (Refs to them read
// as empty from then on); until then they wait under a root node of their own.
void DestroyChildrenAtOnce(Engine::Node& parent);

// Requests the removal of every child of `parent`, from the last child to the first: they stay
// children, pending removal and not drawn, until the frame's removal point.
void DestroyChildrenDeferred(Engine::Node& parent);

// Index of cell (x, y) in a cube list of a grid `height` cells high, the layout of CellGrid.
inline size_t CubeIndex(int x, int y, int height) {
  return static_cast<size_t>(x) * static_cast<size_t>(height) + static_cast<size_t>(y);
}

}  // namespace Gridwright
