#pragma once
// The scene editor's generators as command-line tools: they show their grids in pictures
// instead of cubes or tiles (a cube node per cell would cost memory by the cell and, on a
// running host, time by the cell in every frame of the maze's long run).
#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "generation/CellGrid.h"
#include "generation/CellularGenerator.h"
#include "generation/IslandGenerator.h"
#include "generation/MazeGenerator.h"

namespace Delvon::App::Generate {

class CellColours;

// The cellular cave generator, its cells' colours kept for a picture.
class CaveTool final : public Gridwright::CellularGenerator {
 public:
  CellColours* colours = nullptr;  // null: no picture asked for

 protected:
  void CreateInitialObjects() override;
  void SetMaterial(Gridwright::GridPosition position, Engine::Color material) override;
};

// The maze generator, its cells' colours kept for a picture.
class MazeTool final : public Gridwright::MazeGenerator {
 public:
  CellColours* colours = nullptr;  // null: no picture asked for

 protected:
  void CreateInitialObjects() override;
  void SetMaterial(Gridwright::GridPosition position, Engine::Color material) override;
};

// The island tile generator, placing no tile nodes; its placements are the result.
class IslandTool final : public Gridwright::IslandGenerator {
 protected:
  Engine::Node* InstantiateTile(const Engine::Template<Engine::Node>&, int, int, Engine::Quaternion) override;
};

}  // namespace Delvon::App::Generate
