#pragma once
// A template: a named factory that builds a node subtree with its components and setting values.
// Copying it builds the subtree inside a build batch, so the components' OnCreated runs after
// every setting field of the copy has been assigned. A factory can capture configuration (a
// spot template carries its depth); `T` is the component the copy is handed back as.
#include <functional>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace Engine {

template <class T = Node>
class Template {
 public:
  using Factory = std::function<T*(Node& root)>;

  Template() = default;
  Template(std::string name, Factory factory) : name(std::move(name)), factory(std::move(factory)) {}

  bool IsSet() const { return static_cast<bool>(factory); }
  const std::string& Name() const { return name; }

  // Builds a copy as a child of `parent` (or a scene root) at a world position and rotation.
  T* Instantiate(Vector3 position = {}, Quaternion rotation = Quaternion::Identity(),
                 Node* parent = nullptr) const {
    World::BeginBuild();
    Node* root = Node::Create(name, parent);
    root->SetPosition(position);
    root->SetRotation(rotation);
    T* result = factory ? factory(*root) : nullptr;
    World::EndBuild();
    return result;
  }

 private:
  std::string name;
  Factory factory;
};

}  // namespace Engine
