#pragma once
// A scene: a name, a build index and the root nodes it owns.
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Node;

class Scene {
 public:
  Scene(std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name; }
  int BuildIndex() const { return buildIndex; }
  size_t RootCount() const { return roots.size(); }
  Node* Root(size_t index) const { return roots[index].get(); }
  Node* FindRoot(std::string_view rootName) const;

 private:
  friend struct World;
  friend class Node;
  std::string name;
  int buildIndex;
  std::vector<std::unique_ptr<Node>> roots;
};

}  // namespace Engine
