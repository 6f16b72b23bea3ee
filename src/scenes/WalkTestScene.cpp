/*
 * Lays out a fixed level from the constants in WalkTestLayout: ground from a 12 x 12 grid, a rock,
 * the joystick and then the character. The ground comes before the character, whose settings need
 * its collider. Registration only hands the builder to the scene manager.
 */
#include "scenes/WalkTestScene.h"

#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/GroundCollider.h"
#include "generation/CellGrid.h"
#include "input/InputRegistration.h"
#include "player/PlayerRegistration.h"
#include "scenes/CharacterRig.h"
#include "scenes/IslandGround.h"
#include "scenes/JoystickRig.h"

namespace Delvon::Scenes {

using Engine::Node;

void BuildWalkTestScene(Engine::Scene& /*scene*/) {
  using L = WalkTestLayout;
  // All land, laid out like a generated island's cells.
  auto* island = Node::Create("Island")->AddComponent<Engine::GroundCollider>(
      IslandWalkableArea(Gridwright::CellGrid(L::Cells, L::Cells, 1)));

  Node* rock = Node::Create("Rock");
  // The rock's centre is 6 units from the start on Z; with radius 1 its near edge is at 17, which
  // leaves 5 units of open ground.
  rock->SetPosition(L::Rock);
  rock->AddComponent<Engine::CircleCollider>(L::RockRadius);

  BuildEventSystem();
  BuildJoystick();

  CharacterRigSettings character;
  character.position = L::Start;
  character.ground = island;
  BuildCharacterRig(character);
}

void RegisterWalkTestScene(int buildIndex) {
  RegisterInput();
  RegisterPlayer();
  Engine::SceneManager::Register(buildIndex, WalkTestLayout::SceneName, BuildWalkTestScene);
}

}  // namespace Delvon::Scenes
