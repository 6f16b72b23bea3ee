/*
 * Keeps the lists of live components and decides when their callbacks run and when their memory
 * goes. Attaching puts a component on the walk lists, or on a joining list while a walk runs, and
 * RefreshState then delivers created, enabled and disabled as its state requires. Removal requests
 * only mark and record; ApplyStructuralChanges carries them out between walks, callbacks first.
 * Scene replacement and shutdown are built from these same steps.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <array>

#include "engine/core/Assert.h"
#include "engine/core/MainThread.h"
#include "engine/core/Component.h"
#include "engine/core/EnabledList.h"
#include "engine/core/FrameTask.h"
#include "engine/core/Node.h"

namespace Engine {
namespace {

struct WorldState {
  std::unique_ptr<Scene> current = std::make_unique<Scene>("", -1);
  Scene persistent{"DontDestroyOnLoad", -1};
  std::vector<Component*> walk;     // live components in attach order
  std::vector<Component*> joining;  // attached during a walk; they join at the fixed point
  // Per frame walk, the components that may still take part in it, in attach order.
  std::array<std::vector<Component*>, static_cast<size_t>(FrameWalk::Count)> walks;
  // A count rather than a flag, because walks can nest; attachments go straight to the lists only
  // at 0.
  int walking = 0;
  int buildDepth = 0;
  // Components attached inside a build batch, in attach order, waiting for the outermost EndBuild.
  std::vector<Component*> pendingCreation;
  std::vector<Node*> removalNodes;
  std::vector<Component*> removalComponents;
};

// Never destroyed: nodes left at exit must not outlive the registry they unregister from.
WorldState& State() {
  static auto* state = new WorldState;
  return *state;
}

// Parents come before their children, and this order carries over to the removal callbacks.
void CollectSubtree(Node& node, std::vector<Component*>& out) {
  for (size_t i = 0; i < node.ComponentCount(); ++i) out.push_back(node.ComponentAt(i));
  for (size_t i = 0; i < node.ChildCount(); ++i) CollectSubtree(*node.Child(i), out);
}

}  // namespace

void World::BeginBuild() { ++State().buildDepth; }

void World::EndBuild() {
  WorldState& s = State();
  DELVON_ASSERT(s.buildDepth > 0, "EndBuild without BeginBuild");
  // An inner batch leaves its components to the outermost one, so a template copied during a scene
  // build is created along with the scene.
  if (--s.buildDepth > 0) return;
  // Taken out first, because callbacks below may open a new batch and fill pendingCreation again.
  std::vector<Component*> pending = std::move(s.pendingCreation);
  s.pendingCreation.clear();
  // The flags are cleared in a pass of their own: RefreshState ignores waiting components, so an
  // OnCreated that activates a later one would otherwise have no effect on it.
  for (Component* c : pending) c->awaitingBuild = false;
  for (Component* c : pending)
    if (!c->removing) RefreshState(*c);
}

bool World::IsBuilding() { return State().buildDepth > 0; }

Scene& World::CurrentScene() { return *State().current; }
Scene& World::PersistentScene() { return State().persistent; }
Scene* World::BuildTarget() { return State().current.get(); }

World::WalkScope::WalkScope() { ++State().walking; }
World::WalkScope::~WalkScope() { --State().walking; }

const std::vector<Component*>& World::LiveComponents() { return State().walk; }

const std::vector<Component*>& World::WalkList(FrameWalk walk) { return State().walks[static_cast<size_t>(walk)]; }

bool World::LeftWalk(const Component& c, FrameWalk walk) {
  if (walk == FrameWalk::Start) return c.started;
  // One bit per walk, at the walk's enum value: unusedWalks of 4 means the walk with value 2 has
  // been left, since 4 >> 2 is 1.
  return (c.unusedWalks >> static_cast<int>(walk)) & 1u;
}


void World::OnComponentAttached(Component& component) {
  WorldState& s = State();
  if (s.walking > 0) {
    s.joining.push_back(&component);
  } else {
    s.walk.push_back(&component);
    // A new component enters each walk's list; the next fixed point drops it from those it has
    // left.
    for (auto& list : s.walks) list.push_back(&component);
  }
  if (s.buildDepth > 0) {
    component.awaitingBuild = true;  // created when the batch ends
    s.pendingCreation.push_back(&component);
  } else {
    RefreshState(component);
  }
}

// Compares the state a component should have with the one last delivered and calls only what is
// due, so repeated calls are harmless.
void World::RefreshState(Component& c) {
  if (c.removing || c.awaitingBuild) return;
  Node& node = *c.node;
  if (!c.created) {
    if (!node.IsActiveInHierarchy()) return;  // created on first activation
    // Set before the callback, so a refresh triggered from inside OnCreated does not create the
    // component twice.
    c.created = true;
    c.OnCreated();
  }
  // Worked out after OnCreated, which may have disabled the component, deactivated its node or
  // requested its removal.
  const bool effective = c.enabled && !c.removing && node.IsActiveInHierarchy();
  if (effective && !c.enabledState) {
    c.enabledState = true;
    c.OnEnabled();
  } else if (!effective && c.enabledState) {
    c.enabledState = false;
    c.OnDisabled();
    // Tasks owned by the component end with it being disabled; enabling it again does not bring
    // them back.
    TaskScheduler::StopAll(&c);
  }
}

void World::RefreshSubtree(Node& node) {
  // Index loops: callbacks may add components or children.
  for (size_t i = 0; i < node.components.size(); ++i) RefreshState(*node.components[i]);
  for (size_t i = 0; i < node.children.size(); ++i) RefreshSubtree(*node.children[i]);
}

void World::RequestRemoval(Node& node) {
  DELVON_ASSERT_MAIN_THREAD();
  // A second request, or one for a node below an already removed ancestor, adds nothing.
  if (node.removing) return;
  State().removalNodes.push_back(&node);
  // The whole subtree stops taking part in the frame now; callbacks come at the fixed point.
  std::vector<Node*> stack{&node};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    n->removing = true;
    for (auto& c : n->components) c->removing = true;
    for (auto& child : n->children) stack.push_back(child.get());
  }
}

void World::RequestRemoval(Component& component) {
  DELVON_ASSERT_MAIN_THREAD();
  if (component.removing) return;
  component.removing = true;
  State().removalComponents.push_back(&component);
}

void World::ApplyStructuralChanges() {
  WorldState& s = State();
  DELVON_ASSERT(s.walking == 0, "structural changes are applied outside component walks");
  // Loops because OnDisabled and OnRemoved may request further removals, which land in the emptied
  // lists and are handled in the next round.
  while (!s.removalNodes.empty() || !s.removalComponents.empty()) {
    std::vector<Node*> nodes = std::move(s.removalNodes);
    std::vector<Component*> loose = std::move(s.removalComponents);
    s.removalNodes.clear();
    s.removalComponents.clear();

    // Subtree roots only: a listed node under another removed node goes with its ancestor.
    std::erase_if(nodes, [](Node* n) { return n->parent && n->parent->removing; });
    // A component on a removed node is already collected with that node's subtree; keeping it here
    // would run its callbacks and free it twice.
    std::erase_if(loose, [](Component* c) { return c->node->removing; });

    std::vector<Component*> doomed;
    for (Node* n : nodes) CollectSubtree(*n, doomed);
    doomed.insert(doomed.end(), loose.begin(), loose.end());

    // Every callback first, memory after, so no callback meets freed memory.
    for (Component* c : doomed) {
      if (c->enabledState) {
        c->enabledState = false;
        c->OnDisabled();
      }
      TaskScheduler::StopAll(c);
    }
    // A separate pass, so the whole group has been disabled before the first OnRemoved. A
    // component whose node was never active was not created and gets no OnRemoved.
    for (Component* c : doomed)
      if (c->created) c->OnRemoved();
    for (Component* c : doomed) TaskScheduler::StopAll(c);  // tasks started by OnRemoved

    // The lists hold raw pointers and this test reads the component, so they are purged before
    // anything is freed.
    auto gone = [](Component* c) { return c->removing; };
    std::erase_if(s.walk, gone);
    std::erase_if(s.joining, gone);
    std::erase_if(s.pendingCreation, gone);
    for (auto& list : s.walks) std::erase_if(list, gone);

    // Ownership moves here first, so the nodes are already out of their parents' and scenes' lists
    // when destructors run.
    std::vector<std::unique_ptr<Node>> freedNodes;
    std::vector<std::unique_ptr<Component>> freedComponents;
    for (Node* n : nodes) {
      if (n->parent) {
        auto& siblings = n->parent->children;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [n](const auto& p) { return p.get() == n; });
        freedNodes.push_back(std::move(*it));
        siblings.erase(it);
      } else {
        freedNodes.push_back(DetachRoot(*n));
      }
    }
    for (Component* c : loose) {
      auto& list = c->node->components;
      auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
      freedComponents.push_back(std::move(*it));
      list.erase(it);
    }
    freedComponents.clear();
    freedNodes.clear();
  }
  // Components that left a walk for good leave its list; the ones attached this frame join.
  for (size_t w = 0; w < s.walks.size(); ++w) {
    std::erase_if(s.walks[w], [w](Component* c) { return LeftWalk(*c, static_cast<FrameWalk>(w)); });
    s.walks[w].insert(s.walks[w].end(), s.joining.begin(), s.joining.end());
  }
  s.walk.insert(s.walk.end(), s.joining.begin(), s.joining.end());
  s.joining.clear();
}

void World::ReplaceScene(std::unique_ptr<Scene> next, const std::function<void()>& afterUnload,
                         const std::function<void(Scene&)>& build) {
  WorldState& s = State();
  // Settles earlier requests and lets waiting components join before the old scene is emptied.
  ApplyStructuralChanges();
  // Requests only mark and record, so the root list does not change under this loop.
  for (auto& root : s.current->roots) RequestRemoval(*root);
  ApplyStructuralChanges();
  // The old scene is destroyed here, after its nodes. From now on BuildTarget is the new scene, so
  // roots made by afterUnload or build go there.
  s.current = std::move(next);
  if (afterUnload) afterUnload();
  BeginBuild();
  if (build) build(*s.current);
  EndBuild();
}

// Callbacks run while tasks and lists still exist; only then are the remaining registries emptied
// and the placeholder scene with index -1 put back.
void World::Clear() {
  WorldState& s = State();
  for (auto& root : s.current->roots) RequestRemoval(*root);
  for (auto& root : s.persistent.roots) RequestRemoval(*root);
  ApplyStructuralChanges();
  TaskScheduler::Clear();
  detail::EnabledListBase::ClearAll();
  s.current = std::make_unique<Scene>("", -1);
  s.walk.clear();
  s.joining.clear();
  for (auto& list : s.walks) list.clear();
  s.pendingCreation.clear();
  s.buildDepth = 0;
}

size_t World::WalkSize(FrameWalk walk) { return State().walks[static_cast<size_t>(walk)].size(); }

size_t World::ComponentCount() { return State().walk.size() + State().joining.size(); }

void World::AdoptRoot(std::unique_ptr<Node> node, Scene& scene) {
  node->parent = nullptr;
  node->scene = &scene;
  scene.roots.push_back(std::move(node));
}

// Hands the node to the caller, who must keep the result or the node is destroyed. The other roots
// keep their order.
std::unique_ptr<Node> World::DetachRoot(Node& node) {
  Scene* scene = node.scene;
  DELVON_ASSERT(scene != nullptr, "root without a scene");
  auto& roots = scene->roots;
  auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& p) { return p.get() == &node; });
  DELVON_ASSERT(it != roots.end(), "root not in its scene");
  std::unique_ptr<Node> owned = std::move(*it);
  roots.erase(it);
  owned->scene = nullptr;
  return owned;
}

}  // namespace Engine
