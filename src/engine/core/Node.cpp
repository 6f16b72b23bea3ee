/*
 * Keeps the node tree and works out world transforms from it. World values are computed on demand
 * by climbing the parent links, so moving a node needs no update of its children. Each change of
 * place moves the owning unique_ptr between a parent's child list and the World, which takes in
 * and gives up roots. SetActive and SetParent finish with World::RefreshSubtree, because both can
 * change what is active below the node.
 */
#include "engine/core/Node.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/MainThread.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
size_t liveNodes = 0;
}  // namespace

Node::Node(std::string name) : name(std::move(name)) { ++liveNodes; }

size_t Node::LiveCount() { return liveNodes; }

// Popping one element at a time fixes the order, which the vectors' own destructors would leave
// open.
Node::~Node() {
  --liveNodes;
  // Components before children, both in reverse order of creation.
  while (!components.empty()) components.pop_back();
  while (!children.empty()) children.pop_back();
}

Node* Node::Create(std::string name, Node* parent) {
  std::unique_ptr<Node> node(new Node(std::move(name)));
  Node* raw = node.get();
  if (parent) {
    node->parent = parent;
    parent->children.push_back(std::move(node));
  } else {
    World::AdoptRoot(std::move(node), *World::BuildTarget());
  }
  return raw;
}

void Node::Attach(std::unique_ptr<Component> component) {
  DELVON_ASSERT_MAIN_THREAD();
  // Stays valid after the move below: only the owning pointer moves, not the component.
  Component& c = *component;
  c.node = this;
  components.push_back(std::move(component));
  if (removing) {
    c.removing = true;  // joins its node's pending removal; never created
    return;
  }
  // Comes last, when the component knows its node and is already in the list that GetComponent
  // searches.
  World::OnComponentAttached(c);
}

// Looks at direct children only and returns the first match. Children pending removal are skipped,
// so a replacement with the same name is found in the same frame.
Node* Node::FindChild(std::string_view childName) const {
  for (const auto& child : children)
    if (child->name == childName && !child->removing) return child.get();
  return nullptr;
}

// The climb starts at the parent, so a node is not its own descendant; SetParent tests for that
// case separately.
bool Node::IsDescendantOf(const Node* ancestor) const {
  for (const Node* n = parent; n; n = n->parent)
    if (n == ancestor) return true;
  return false;
}

bool Node::IsActiveInHierarchy() const {
  for (const Node* n = this; n; n = n->parent)
    if (!n->activeSelf) return false;
  return true;
}

void Node::SetActive(bool value) {
  // Compares the node's own flag, not the state it inherits: a node under an inactive parent can
  // still be switched.
  if (activeSelf == value) return;
  activeSelf = value;
  World::RefreshSubtree(*this);
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
  if (newParent == parent) return;
  if (newParent == this || (newParent && newParent->IsDescendantOf(this))) {
    Log::Error("Cannot parent {0} under its own subtree", name);
    return;
  }
  // Read before the links change, since these values are computed through the old parent.
  const Vector3 worldPosition = Position();
  const Quaternion worldRotation = Rotation();
  const Vector3 worldScale = LossyScale();

  std::unique_ptr<Node> self;
  // Only the root's scene counts, so a child takes it from the top of its old tree. A node that
  // becomes a root then stays in that scene instead of going to the build target.
  Scene* homeScene = nullptr;
  if (parent) {
    auto& siblings = parent->children;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& p) { return p.get() == this; });
    // Moved out before the erase, which would otherwise destroy this node while it is running.
    self = std::move(*it);
    siblings.erase(it);
    const Node* root = parent;
    while (root->parent) root = root->parent;
    homeScene = root->scene;
  } else {
    homeScene = scene;
    self = World::DetachRoot(*this);
  }
  if (newParent) {
    parent = newParent;
    newParent->children.push_back(std::move(self));
  } else {
    World::AdoptRoot(std::move(self), homeScene ? *homeScene : *World::BuildTarget());
  }

  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    // Undoes the parent's scale per axis: a world scale of 6 under a parent scale of 2 becomes a
    // local 3. A parent axis of 0 gives 0 instead of infinity.
    const Vector3 parentScale = parent ? parent->LossyScale() : Vector3::One();
    auto divide = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    localScale = Vector3(divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                         divide(worldScale.z, parentScale.z));
  }
  World::RefreshSubtree(*this);
}

void Node::SetLocalEulerAngles(Vector3 degrees) {
  localRotation = Quaternion::Euler(degrees.x, degrees.y, degrees.z);
}

// Scale, then rotation, then offset: with scale 2, no rotation and position (5, 0, 0), the point
// (1, 0, 0) becomes (7, 0, 0).
Vector3 Node::LocalToParent(Vector3 p) const {
  return localPosition + localRotation * Vector3::Scale(localScale, p);
}

// Undoes LocalToParent in reverse order: (7, 0, 0) less the offset is (2, 0, 0), and divided by
// scale 2 is (1, 0, 0). An axis scaled by 0 has no inverse and yields 0.
Vector3 Node::ParentToLocal(Vector3 p) const {
  const Vector3 unrotated = Quaternion::Inverse(localRotation) * (p - localPosition);
  auto divide = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return Vector3(divide(unrotated.x, localScale.x), divide(unrotated.y, localScale.y),
                 divide(unrotated.z, localScale.z));
}

Vector3 Node::Position() const { return parent ? parent->TransformPoint(localPosition) : localPosition; }

void Node::SetPosition(Vector3 world) {
  localPosition = parent ? parent->InverseTransformPoint(world) : world;
}

Quaternion Node::Rotation() const { return parent ? parent->Rotation() * localRotation : localRotation; }

void Node::SetRotation(Quaternion world) {
  // The inverse goes on the left to cancel the parent factor that Rotation() puts there.
  localRotation = parent ? Quaternion::Inverse(parent->Rotation()) * world : world;
}

void Node::SetEulerAngles(Vector3 degrees) {
  SetRotation(Quaternion::Euler(degrees.x, degrees.y, degrees.z));
}

// Multiplies per axis and ignores rotation, so it is exact only while rotated nodes have no
// unevenly scaled ancestors.
Vector3 Node::LossyScale() const {
  return parent ? Vector3::Scale(parent->LossyScale(), localScale) : localScale;
}

void Node::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

Vector3 Node::Forward() const { return Rotation() * Vector3::Forward(); }
Vector3 Node::Right() const { return Rotation() * Vector3::Right(); }
Vector3 Node::Up() const { return Rotation() * Vector3::Up(); }

void Node::SetForward(Vector3 direction) { SetRotation(Quaternion::LookRotation(direction)); }

Vector3 Node::TransformPoint(Vector3 local) const {
  const Vector3 inParent = LocalToParent(local);
  return parent ? parent->TransformPoint(inParent) : inParent;
}

// The recursion reaches the root before any ParentToLocal runs, so transforms are undone from the
// outermost inwards.
Vector3 Node::InverseTransformPoint(Vector3 world) const {
  return ParentToLocal(parent ? parent->InverseTransformPoint(world) : world);
}

Vector3 Node::TransformDirection(Vector3 local) const { return Rotation() * local; }

Vector3 Node::InverseTransformDirection(Vector3 world) const {
  return Quaternion::Inverse(Rotation()) * world;
}

Vector3 Node::TransformVector(Vector3 local) const {
  const Vector3 inParent = localRotation * Vector3::Scale(localScale, local);
  return parent ? parent->TransformVector(inParent) : inParent;
}

void Node::Rotate(Vector3 eulerDegrees) {
  localRotation = localRotation * Quaternion::Euler(eulerDegrees.x, eulerDegrees.y, eulerDegrees.z);
}

void Node::LookAt(Vector3 worldTarget, Vector3 worldUp) {
  const Vector3 direction = worldTarget - Position();
  // A target at the node's own position gives no direction, so the rotation is kept.
  if (direction.SqrMagnitude() > 0) SetRotation(Quaternion::LookRotation(direction, worldUp));
}

bool Node::IsPersistent() const {
  const Node* root = this;
  while (root->parent) root = root->parent;
  return root->scene == &World::PersistentScene();
}

void Node::MarkPersistent() {
  if (parent) SetParent(nullptr, true);
  // Tested after the detach, when this node is a root; SetParent hands it its old root's scene,
  // which may already be the persistent one.
  if (scene == &World::PersistentScene()) return;
  World::AdoptRoot(World::DetachRoot(*this), World::PersistentScene());
}

void Node::Remove() { World::RequestRemoval(*this); }

}  // namespace Engine
