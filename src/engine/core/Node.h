#pragma once
// A scene node: a name, a transform (local position, rotation and scale relative to its parent),
// an active flag, children and components. Nodes belong to the current scene unless marked to
// survive scene changes. Removal is deferred to the end of the frame.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Scene;

class Node : public Object {
 public:
  // Creates a node under `parent`, or as a root of the scene being built or the current scene.
  static Node* Create(std::string name, Node* parent = nullptr);
  ~Node() override;
  // Nodes alive in the process: built and not yet freed, in any scene or none.
  static size_t LiveCount();

  const std::string& Name() const { return name; }
  void SetName(std::string value) { name = std::move(value); }

  // Hierarchy. Children are owned by their parent; roots by their scene.
  Node* Parent() const { return parent; }
  void SetParent(Node* newParent, bool worldPositionStays = true);
  size_t ChildCount() const { return children.size(); }
  Node* Child(size_t index) const { return children[index].get(); }
  Node* FindChild(std::string_view childName) const;
  bool IsDescendantOf(const Node* ancestor) const;

  // Active state.
  bool IsActiveSelf() const { return activeSelf; }
  bool IsActiveInHierarchy() const;
  void SetActive(bool value);

  // Transform, local to the parent.
  Vector3 LocalPosition() const { return localPosition; }
  void SetLocalPosition(Vector3 value) { localPosition = value; }
  Quaternion LocalRotation() const { return localRotation; }
  void SetLocalRotation(Quaternion value) { localRotation = value; }
  Vector3 LocalScale() const { return localScale; }
  void SetLocalScale(Vector3 value) { localScale = value; }
  Vector3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees);

  // Transform in the world.
  Vector3 Position() const;
  void SetPosition(Vector3 world);
  Quaternion Rotation() const;
  void SetRotation(Quaternion world);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 degrees);
  Vector3 LossyScale() const;
  void SetPositionAndRotation(Vector3 position, Quaternion rotation);

  Vector3 Forward() const;  // world +Z of this node
  Vector3 Right() const;    // world +X
  Vector3 Up() const;       // world +Y
  void SetForward(Vector3 direction);

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const;         // rotation only
  Vector3 InverseTransformDirection(Vector3 world) const;  // rotation only
  Vector3 TransformVector(Vector3 local) const;            // rotation and scale
  void Translate(Vector3 worldOffset) { SetPosition(Position() + worldOffset); }
  void Rotate(Vector3 eulerDegrees);  // about the node's own axes
  void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::Up());

  // Components, in the order they were added.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components)
      if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->IsPendingRemoval()) return typed;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components)
      if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->IsPendingRemoval())
        found.push_back(typed);
    return found;
  }
  // Depth first, this node included; inactive nodes only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !IsActiveInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children)
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent)
      if (T* found = n->GetComponent<T>()) return found;
    return nullptr;
  }
  size_t ComponentCount() const { return components.size(); }
  Component* ComponentAt(size_t index) const { return components[index].get(); }

  // Scene membership.
  bool IsPersistent() const;
  void MarkPersistent();  // survive scene changes (a child is first detached to be a root)
  bool IsPendingRemoval() const { return removing; }
  void Remove();          // removes this node and its subtree at the end of the frame

  // Scratch of an engine pass that visits nodes once a frame (the frame packet's world
  // matrices): which pass last visited the node, and the node's slot in that pass's table.
  struct PassMark {
    uint32_t pass = 0;
    uint32_t slot = 0;
  };
  PassMark& Mark() const { return mark; }

 private:
  friend struct World;
  friend class Scene;
  explicit Node(std::string name);
  void Attach(std::unique_ptr<Component> component);
  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !IsActiveInHierarchy()) return;
    for (const auto& c : components)
      if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->IsPendingRemoval())
        found.push_back(typed);
    for (const auto& child : children) child->CollectInChildren(found, includeInactive);
  }
  Vector3 LocalToParent(Vector3 p) const;
  Vector3 ParentToLocal(Vector3 p) const;

  std::string name;
  Node* parent = nullptr;
  Scene* scene = nullptr;  // the owning scene of the root (null while persistent)
  std::vector<std::unique_ptr<Node>> children;
  std::vector<std::unique_ptr<Component>> components;
  Vector3 localPosition{};
  Quaternion localRotation = Quaternion::Identity();
  Vector3 localScale = Vector3::One();
  bool activeSelf = true;
  bool removing = false;
  mutable PassMark mark;
};

}  // namespace Engine
