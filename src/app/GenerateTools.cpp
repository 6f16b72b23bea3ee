/*
 * Overrides the generators' hooks so that a run works on cell data: creating the initial objects
 * starts a new grid and empties gos, and material changes go to colours unless it is null.
 * IslandTool builds no node and returns null for every tile.
 */
#include "app/GenerateTools.h"

#include "app/GeneratePictures.h"

namespace Delvon::App::Generate {

using Gridwright::CellGrid;
using Gridwright::GridPosition;

void CaveTool::CreateInitialObjects() {
  cells = CellGrid(width, height);
  gos.clear();
  if (colours) colours->Reset(width, height, black);
}

void CaveTool::SetMaterial(GridPosition position, Engine::Color material) {
  if (colours) colours->Set(position, material);
}

void MazeTool::CreateInitialObjects() {
  cells = CellGrid(width, height);
  gos.clear();
  if (colours) colours->Reset(width, height, wallMaterial);
}

void MazeTool::SetMaterial(GridPosition position, Engine::Color material) {
  if (colours) colours->Set(position, material);
}

Engine::Node* IslandTool::InstantiateTile(const Engine::Template<Engine::Node>&, int, int,
                                          Engine::Quaternion) {
  return nullptr;
}

}  // namespace Delvon::App::Generate
