#pragma once
// The runtime's registry of scenes, nodes and components, and the one place where structural
// changes requested while the frame walks its lists are applied. Engine-internal: game code uses
// Node, Component, SceneManager and Runtime.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace Engine {

class Component;
class Node;

struct World {
  // Opens a build batch: components added until the matching End are created together, in
  // order, when the outermost batch ends (scene builds and template copies use this).
  static void BeginBuild();
  static void EndBuild();
  static bool IsBuilding();

  static Scene& CurrentScene();    // the loaded scene (an empty one before the first load)
  static Scene& PersistentScene(); // holds the nodes that survive scene changes
  static Scene* BuildTarget();     // the scene new roots go to

  // Walks the live components in attach order; components added during the walk join at the
  // next fixed point, removed ones are skipped. A template, so the frame's walks call their
  // callbacks directly.
  template <class Visit>
  static void ForEachComponent(Visit&& visit) {
    const WalkScope scope;
    const std::vector<Component*>& list = LiveComponents();
    const size_t count = list.size();  // attachments go to `joining`, so this list stays put
    for (size_t i = 0; i < count; ++i) {
      Component* c = list[i];
      if (!c->removing) visit(*c);
    }
  }
  // The same over the components that take part in one walk of the frame: those not yet
  // started (Start), or those overriding that walk's callback.
  template <class Visit>
  static void ForEachComponent(FrameWalk walk, Visit&& visit) {
    const WalkScope scope;
    const std::vector<Component*>& list = WalkList(walk);
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
      Component* c = list[i];
      if (!c->removing && !LeftWalk(*c, walk)) visit(*c);
    }
  }

  static void RequestRemoval(Node& node);
  static void RequestRemoval(Component& component);
  // The fixed point: removals requested so far happen, added components join the walk lists.
  static void ApplyStructuralChanges();

  // Replaces the current scene: removes its nodes (callbacks first, memory after), runs
  // `afterUnload`, then builds the new scene with `build` inside a build batch.
  static void ReplaceScene(std::unique_ptr<Scene> next, const std::function<void()>& afterUnload,
                           const std::function<void(Scene&)>& build);
  // Removes every node, persistent ones included, and every task (app shutdown).
  static void Clear();

  static size_t ComponentCount();
  static size_t WalkSize(FrameWalk walk);  // components still in a walk's list
  // Whether a component has left a walk for good (started, or not overriding its callback).
  static bool LeftWalk(const Component& component, FrameWalk walk);

  // Called by Node and Component.
  static void OnComponentAttached(Component& component);
  static void RefreshState(Component& component);  // delivers created/enabled/disabled as due
  static void RefreshSubtree(Node& node);
  static void AdoptRoot(std::unique_ptr<Node> node, Scene& scene);
  static std::unique_ptr<Node> DetachRoot(Node& node);

 private:
  // While one is alive, components attached join the lists only at the next fixed point.
  struct WalkScope {
    WalkScope();
    ~WalkScope();
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;
  };
  static const std::vector<Component*>& LiveComponents();
  static const std::vector<Component*>& WalkList(FrameWalk walk);
};

}  // namespace Engine
