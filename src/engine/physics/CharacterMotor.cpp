#include "engine/physics/CharacterMotor.h"

#include <algorithm>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/GroundCollider.h"

namespace Engine {
namespace {

// Contacts closer than this to touching count as touching; push-outs still go to the exact edge,
// so a capsule resting against a wall does not report a fresh hit every sub-move.
constexpr float kSkin = 1e-5f;
constexpr int kMaxPushPasses = 8;
constexpr int kMaxSubMoves = 10000;

struct Contact {
  const Collider* collider = nullptr;
  Vector2 normal;  // world (X, Z), out of the wall
  Vector2 point;   // world (X, Z), on the wall
  float depth = 0.0f;
};

Vector3 FromXZ(Vector2 v, float y = 0.0f) { return {v.x, y, v.y}; }

// Removes the part of `v` that points into a surface with outward normal `n` (unit).
void RemoveInto(Vector3& v, Vector3 n) {
  const float into = Vector3::Dot(v, n);
  if (into < 0.0f) v -= n * into;
}

bool IsOnNodeOf(const Component& c, const Node& owner) {
  const Node& n = c.GetNode();
  return &n == &owner || n.IsDescendantOf(&owner);
}

}  // namespace

// What one step collides with, after the controller has had its say, and the step's contacts.
// Kept by the motor from step to step, so a step allocates nothing once warmed up.
struct CharacterMotor::StepState {
  const GroundCollider* ground = nullptr;
  std::vector<const CircleCollider*> obstacles;
  std::vector<const Collider*> reported;  // movement hits already reported this step
  std::vector<Contact> touched;
  std::vector<const Collider*> overlapped;

  void Clear() {
    ground = nullptr;
    obstacles.clear();
    reported.clear();
    touched.clear();
    overlapped.clear();
  }
};

CharacterMotor::CharacterMotor() = default;
CharacterMotor::~CharacterMotor() = default;

namespace {

// The deepest overlap of a circle (centre c, radius r) with the shore's far side or an
// obstacle; false when it touches nothing.
bool DeepestContact(const GroundCollider* ground,
                    const std::vector<const CircleCollider*>& obstacles, Vector2 c, float r,
                    bool onLand, Contact& best) {
  bool found = false;
  best.depth = 0.0f;
  if (ground) {
    const WalkableArea& area = ground->area;
    const int margin = Mathf::CeilToInt(r / area.CellSize()) + 1;
    CellIndex lo = area.CellAt({c.x - r, 0.0f, c.y - r});
    CellIndex hi = area.CellAt({c.x + r, 0.0f, c.y + r});
    // Far outside the grid every cell is water: only the cells next to it can matter.
    lo.x = Mathf::Max(lo.x, -margin);
    lo.y = Mathf::Max(lo.y, -margin);
    hi.x = Mathf::Min(hi.x, area.Width() - 1 + margin);
    hi.y = Mathf::Min(hi.y, area.Height() - 1 + margin);
    for (int x = lo.x; x <= hi.x; ++x) {
      for (int y = lo.y; y <= hi.y; ++y) {
        if (area.IsLand(x, y) == onLand) continue;
        const Vector2 mn = area.CellMin(x, y);
        const Vector2 mx = area.CellMax(x, y);
        const Vector2 q(Mathf::Clamp(c.x, mn.x, mx.x), Mathf::Clamp(c.y, mn.y, mx.y));
        const Vector2 d = c - q;
        const float dist = d.Magnitude();
        if (dist >= r - kSkin) continue;
        Contact contact{ground, {}, q, 0.0f};
        if (dist > 1e-6f) {
          contact.normal = d / dist;
          contact.depth = r - dist;
        } else {
          // The centre sits on the cell itself (on its border): leave by the nearest side.
          const float toSide[4] = {c.x - mn.x, mx.x - c.x, c.y - mn.y, mx.y - c.y};
          const Vector2 outward[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
          int side = 0;
          for (int i = 1; i < 4; ++i)
            if (toSide[i] < toSide[side]) side = i;
          contact.normal = outward[side];
          contact.depth = r + toSide[side];
        }
        if (contact.depth > best.depth) {
          best = contact;
          found = true;
        }
      }
    }
  }
  for (const CircleCollider* obstacle : obstacles) {
    const Vector2 o = obstacle->Center();
    const float reach = r + Mathf::Max(obstacle->radius, 0.0f);
    const Vector2 d = c - o;
    const float dist = d.Magnitude();
    if (dist >= reach - kSkin) continue;
    const Vector2 n = dist > 1e-6f ? d / dist : Vector2::Right();
    const float depth = reach - dist;
    if (depth > best.depth) {
      best = Contact{obstacle, n, o + n * obstacle->radius, depth};
      found = true;
    }
  }
  return found;
}

// Pushes the capsule out of everything it overlaps; appends what it touched.
void PushOut(const GroundCollider* ground, const std::vector<const CircleCollider*>& obstacles,
             Vector3& position, float r, std::vector<Contact>& touched) {
  const bool onLand = ground && ground->area.IsLandAt(position);
  for (int pass = 0; pass < kMaxPushPasses; ++pass) {
    Contact contact;
    if (!DeepestContact(ground, obstacles, {position.x, position.z}, r, onLand, contact)) return;
    position.x += contact.normal.x * contact.depth;
    position.z += contact.normal.y * contact.depth;
    touched.push_back(contact);
  }
}

}  // namespace

void CharacterMotor::SetController(CharacterMotorController* newController) {
  controller = newController;
  auto* asComponent = dynamic_cast<Component*>(newController);
  controllerComponent = asComponent;
  controllerIsComponent = asComponent != nullptr;
}

CharacterMotorController* CharacterMotor::Controller() const {
  if (!controller) return nullptr;
  if (controllerIsComponent && !controllerComponent.TryGet()) return nullptr;
  return controller;
}

Vector3 CharacterMotor::CharacterUp() const {
  const Vector3 up = (GetNode().Rotation() * Vector3::Up()).Normalized();
  return up == Vector3::Zero() ? Vector3::Up() : up;
}

Vector3 CharacterMotor::Position() const { return GetNode().Position(); }

void CharacterMotor::SetPosition(Vector3 position, bool bypassInterpolation) {
  if (!bypassInterpolation) {
    pendingMove = position - GetNode().Position();
    return;
  }
  pendingMove = Vector3::Zero();
  GetNode().SetPosition(position);
  grounding = CharacterGroundingReport{};
  grounding.groundNormal = CharacterUp();
}

void CharacterMotor::SetRotation(Quaternion rotation) { GetNode().SetRotation(rotation); }

Vector3 CharacterMotor::GetDirectionTangentToSurface(Vector3 direction,
                                                     Vector3 surfaceNormal) const {
  return Vector3::Cross(surfaceNormal, Vector3::Cross(direction, CharacterUp())).Normalized();
}

void CharacterMotor::OnPhysicsStep() { Step(Time::DeltaTime()); }

void CharacterMotor::Step(float deltaTime) {
  Node& node = GetNode();
  Vector3 position = node.Position();
  Quaternion rotation = node.Rotation();
  const float r = Mathf::Max(capsuleRadius, 1e-3f);

  if (auto* c = Controller()) c->BeforeCharacterUpdate(deltaTime);

  // What this step collides with. Callbacks may change the scene while the list is walked: a
  // collider switched off is skipped, one switched on counts from the next step.
  if (!scratch) scratch = std::make_unique<StepState>();
  StepState& s = *scratch;
  s.Clear();
  if (ground && ground->IsActiveAndEnabled()) {
    auto* c = Controller();
    if (!c || c->IsColliderValidForCollisions(*ground)) s.ground = ground;
  }
  CircleCollider::ActiveColliders().ForEach([&](const CircleCollider& obstacle) {
    if (IsOnNodeOf(obstacle, node)) return;
    auto* c = Controller();
    if (!c || c->IsColliderValidForCollisions(obstacle)) s.obstacles.push_back(&obstacle);
  });

  // Placed into something: leave it before anything else happens.
  std::vector<Contact>& touched = s.touched;
  PushOut(s.ground, s.obstacles, position, r, touched);
  std::vector<const Collider*>& overlapped = s.overlapped;
  for (const Contact& contact : touched) {
    if (std::find(overlapped.begin(), overlapped.end(), contact.collider) != overlapped.end())
      continue;
    overlapped.push_back(contact.collider);
    if (auto* c = Controller()) c->OnDiscreteCollisionDetected(*contact.collider);
  }

  // Ground probe.
  grounding = CharacterGroundingReport{};
  grounding.groundNormal = CharacterUp();
  if (s.ground) {
    const WalkableArea& area = s.ground->area;
    const float groundY = area.GroundHeight();
    const bool rising = Vector3::Dot(velocity, Vector3::Up()) > 0.0f;
    if (area.IsLandAt(position) && !rising && position.y <= groundY + groundSnapDistance &&
        position.y > groundY - capsuleHeight) {
      const Vector3 normal = Vector3::Up();
      const Vector3 point(position.x, groundY, position.z);
      HitStabilityReport report{true};
      if (auto* c = Controller()) {
        c->OnGroundHit(*s.ground, normal, point, report);
        c->ProcessHitStabilityReport(*s.ground, normal, point, position, rotation, report);
      }
      grounding.foundAnyGround = true;
      grounding.isStableOnGround = report.isStable;
      grounding.groundNormal = normal;
      grounding.groundPoint = point;
      grounding.groundCollider = s.ground;
      if (report.isStable) {
        position.y = groundY;
        RemoveInto(velocity, normal);
      }
    }
  }

  if (auto* c = Controller()) c->PostGroundingUpdate(deltaTime);
  if (auto* c = Controller()) c->UpdateRotation(rotation, deltaTime);
  if (auto* c = Controller()) c->UpdateVelocity(velocity, deltaTime);

  const Vector3 axis = planarConstraintAxis.Normalized();
  const bool confined = planarConstraint && axis != Vector3::Zero();
  if (confined) velocity = Vector3::ProjectOnPlane(velocity, axis);

  Vector3 motion = velocity * deltaTime + pendingMove;
  pendingMove = Vector3::Zero();
  if (confined) motion = Vector3::ProjectOnPlane(motion, axis);

  const float length = motion.Magnitude();
  if (length > 0.0f) {
    const float maxSubMove = r * 0.5f;
    const int count = Mathf::Clamp(Mathf::CeilToInt(length / maxSubMove), 1, kMaxSubMoves);
    Vector3 sub = motion / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
      position += sub;
      if (s.ground) {
        const WalkableArea& area = s.ground->area;
        const float groundY = area.GroundHeight();
        if (area.IsLandAt(position) && position.y < groundY &&
            position.y > groundY - capsuleHeight) {
          position.y = groundY;
          RemoveInto(velocity, Vector3::Up());
          RemoveInto(sub, Vector3::Up());
        }
      }
      touched.clear();
      PushOut(s.ground, s.obstacles, position, r, touched);
      for (const Contact& contact : touched) {
        const Vector3 normal = FromXZ(contact.normal);
        RemoveInto(velocity, normal);
        RemoveInto(sub, normal);
        if (std::find(s.reported.begin(), s.reported.end(), contact.collider) != s.reported.end())
          continue;
        s.reported.push_back(contact.collider);
        if (auto* c = Controller()) {
          const Vector3 point = FromXZ(contact.point, position.y);
          HitStabilityReport report{false};
          c->OnMovementHit(*contact.collider, normal, point, report);
          c->ProcessHitStabilityReport(*contact.collider, normal, point, position, rotation,
                                       report);
        }
      }
    }
  }

  node.SetPositionAndRotation(position, rotation);
  if (auto* c = Controller()) c->AfterCharacterUpdate(deltaTime);
}

}  // namespace Engine
