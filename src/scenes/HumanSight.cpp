/*
 * Takes a snapshot of the level: LookAtScreen fills a new Sight from the rig's parts, and a part
 * whose TryGet gives null leaves its fields at their defaults. The camera matrix is stored before
 * the marker, trails and pursuer are looked at, because each of them is kept only if OnScreen,
 * which projects with that matrix, accepts its position. SeesLand can be asked afterwards and uses
 * the same stored matrix.
 */
#include "scenes/HumanSight.h"

#include <cmath>

#include "engine/canvas/Button.h"
#include "engine/core/Node.h"
#include "engine/math/Vector4.h"
#include "engine/physics/GroundCollider.h"
#include "engine/visual/Camera.h"
#include "engine/visual/Light.h"
#include "game/digging/CountDownTimer.h"
#include "game/digging/Digging.h"
#include "game/digging/DiggingSpotDetectorVisuals.h"
#include "game/digging/DiggingSpots.h"
#include "game/hints/DiggingSpotHint.h"
#include "game/hints/TreasureGuideManager.h"
#include "player/PlayerMovement.h"
#include "player/Pursuer.h"
#include "scenes/LevelScene.h"
#include "scenes/TapFinger.h"

namespace Delvon::Scenes {
namespace {

// How much brighter than its patrol glow the lantern must shine to be seen giving chase.
constexpr float ChaseGlow = 0.05f;

}  // namespace

bool Sight::OnScreen(Engine::Vector3 world) const {
  const Engine::Vector4 clip = worldToClip * Engine::Vector4(world, 1.0f);
  // Written as a negation so that a NaN w is turned away along with zero and negative ones.
  if (!(clip.w > 0.0f)) return false;
  // Comparing with w avoids the divide: at w 10, x and y may run from -10 to 10, edges included.
  // Depth is not tested.
  return std::fabs(clip.x) <= clip.w && std::fabs(clip.y) <= clip.w;
}

bool Sight::SeesLand(Engine::Vector3 world) const {
  const Engine::GroundCollider* collider = ground.TryGet();
  return collider && OnScreen(world) && collider->area.IsLandAt(world);
}

Sight LookAtScreen(const LevelRig& level, double time) {
  Sight sight;
  sight.time = time;
  sight.ground = level.ground;
  if (const Engine::Camera* camera = Engine::Camera::Main()) sight.worldToClip = camera->WorldToClipMatrix();
  if (const auto* movement = level.movement.TryGet()) sight.player = movement->GetNode().Position();
  if (const auto* digging = level.digging.TryGet()) sight.digging = digging->IsDigging();
  if (const auto* rings = level.rings.TryGet()) {
    sight.found = rings->GreenRange();
    // Zero here can also mean found, so read `found` before taking 0 as nothing near.
    sight.rings = sight.found ? 0 : rings->CurrentTier();
  }
  if (const DiggingSpotHint* hint = level.hint.TryGet(); hint && hint->HintsVisible() && hint->xHint &&
                                                         hint->xHint->IsActiveInHierarchy()) {
    const Engine::Vector3 cross = hint->xHint->Position();
    if (sight.OnScreen(cross)) sight.marker = cross;
  }
  if (const TreasureGuideManager* guides = level.guides.TryGet()) {
    for (const Engine::Ref<TreasureGuider>& ref : guides->Guiders()) {
      const TreasureGuider* guider = ref.TryGet();
      std::optional<Engine::Vector3> head;
      if (guider && guider->IsGuiding()) {
        const Engine::Vector3 at = guider->GetNode().Position();
        if (sight.OnScreen(at)) head = at;
      }
      // Pushed even for a null or idle guider, so trails[i] stays matched to Guiders()[i]: with
      // only the second of three in view, the list is none, head, none.
      sight.trails.push_back(head);
    }
  }
  if (const Pursuer* pursuer = level.pursuer.TryGet(); pursuer && pursuer->GetNode().IsActiveInHierarchy()) {
    const Engine::Node& body = pursuer->attachedTransform ? *pursuer->attachedTransform : pursuer->GetNode();
    if (sight.OnScreen(body.Position())) {
      sight.pursuer = body.Position();
      // On its round the lantern glows at its patrol brightness; it grows as the chase closes in.
      const Engine::Light* lantern = pursuer->attachedLight;
      // With minIntensity 1, the lantern must exceed 1.05; without a lantern, no chase is seen.
      sight.pursuerChasing = lantern && lantern->intensity > pursuer->minIntensity + ChaseGlow;
    }
  }
  sight.hintReady = TapFinger::Tappable(level.hintButton.TryGet());
  if (const auto* timer = level.timer.TryGet()) sight.timeLeft = timer->GetRemainingTime();
  sight.spotsLeft = Digging::DiggingSpots::GetDiggingSpotCount();
  return sight;
}

}  // namespace Delvon::Scenes
