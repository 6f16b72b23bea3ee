/*
 * Passes the fountain's pushes on to the rigid body, doing nothing when there is none, and builds
 * the template that pieces are copied from.
 */
#include "game/treasures/TreasureObject.h"

#include "engine/core/Node.h"
#include "engine/physics/Rigidbody.h"

namespace Delvon::Treasures {

void TreasureObject::ApplyGravity(float force) {
  // Positive values pull down along the world Y axis, whatever the piece's rotation.
  if (attachedRigidbody) attachedRigidbody->AddForce(Engine::Vector3(0, -force, 0));
}

void TreasureObject::StopMotion() {
  if (!attachedRigidbody) return;
  attachedRigidbody->velocity = Engine::Vector3::Zero();
  attachedRigidbody->angularVelocity = Engine::Vector3::Zero();
}

void TreasureObject::AddImpulse(Engine::Vector3 impulse) {
  if (attachedRigidbody) attachedRigidbody->AddForce(impulse, Engine::ForceMode::Impulse);
}

Engine::Template<TreasureObject> MakeTreasureObjectTemplate(
    std::function<void(TreasureObject& piece, Engine::Node& model)> decorate) {
  // `decorate` is captured by value because the template calls it after this function has
  // returned.
  return Engine::Template<TreasureObject>("Treasure", [decorate](Engine::Node& root) {
    auto* body = root.AddComponent<Engine::Rigidbody>();
    auto* piece = root.AddComponent<TreasureObject>();
    // Bound before `decorate` runs, so that it can reach the body through the piece.
    piece->attachedRigidbody = body;
    Engine::Node* model = Engine::Node::Create("Model", &root);
    if (decorate) decorate(*piece, *model);
    return piece;
  });
}

}  // namespace Delvon::Treasures
