/*
 * Hangs two nodes under the character, so that the spray's origin and its collect point move with
 * it, then puts the fountain and the generator on the origin node. The fountain takes its shape
 * and timing from the level's asset, the generator its total value.
 */
#include "scenes/TreasureRig.h"

#include "engine/core/Node.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "engine/visual/Models.h"
#include "game/treasures/TreasureFountain.h"
#include "game/treasures/TreasureGenerator.h"
#include "game/treasures/TreasureObject.h"

namespace Delvon::Scenes {

using Engine::Node;

TreasureRig BuildTreasureRig(const TreasureRigSettings& settings) {
  TreasureRig rig;
  const TreasureAsset& asset = settings.treasure;
  // Treasure sprays from the character and is sucked into a point above its head.
  Node* fountainNode = Node::Create("Treasure Fountain", settings.character);
  fountainNode->SetLocalPosition({0, 0.2f, 0});
  Node* collectPoint = Node::Create("Treasure Collect Point", settings.character);
  // Both offsets are local to the character: from 0.2 to 2.6, the collect point is 2.4 units
  // straight above the origin.
  collectPoint->SetLocalPosition({0, 2.6f, 0});
  rig.fountain = fountainNode->AddComponent<Treasures::TreasureFountain>();
  rig.fountain->attachedTransform = fountainNode;
  rig.fountain->endPositions = collectPoint;
  rig.fountain->protoBall = Treasures::MakeTreasureObjectTemplate([](Treasures::TreasureObject& piece, Node& model) {
    Engine::Models::TreasurePiece(Engine::TreasurePieceKind::Coin, &model);
    // The radius is set only on a piece that has a rigidbody.
    if (piece.attachedRigidbody) piece.attachedRigidbody->radius = 0.15f;
  });
  rig.fountain->angle = asset.Angle;
  rig.fountain->customGravity = asset.Gravity;
  rig.fountain->duration = asset.Duration;
  rig.fountain->amount = asset.Amount;
  rig.fountain->force = asset.Force;
  rig.fountain->endTime = asset.EndTime;
  rig.fountain->recallTime = asset.RecallTime;
  rig.fountain->haptic = Engine::HapticPreset::Success;
  rig.generator = fountainNode->AddComponent<Treasures::TreasureGenerator>();
  rig.generator->digging = settings.digging;
  // The generator holds a pointer to the fountain, so the fountain has to be created first.
  rig.generator->treasureFountain = rig.fountain;
  rig.generator->totalValueForLevel = asset.TotalValue;
  return rig;
}

}  // namespace Delvon::Scenes
