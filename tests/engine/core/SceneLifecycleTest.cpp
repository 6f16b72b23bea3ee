// Callback order across scene loads, persistence, activation and deferred structural changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Hooks.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/host/HeadlessHost.h"

namespace {

using Engine::Component;
using Engine::HeadlessHost;
using Engine::Node;
using Engine::Scene;
using Engine::SceneManager;

// Runs a headless engine through starts, frames, scene loads and quits, and compares the exact
// sequence of callbacks with an expected list. The test components append to one shared journal,
// which the SceneLifecycle fixture empties before each of its tests; tests clear it again midway
// so that a comparison covers just the step before it. Scenes are registered as build functions
// under an index and a name. A load or removal requested between frames takes effect during the
// next host.Frame(), so the order of request, frame and check matters throughout.
std::vector<std::string> journal;

// Writes every callback it receives into the journal as "name:Callback".
class Recorder : public Component {
 public:
  explicit Recorder(std::string name) : name(std::move(name)) {}
  void OnCreated() override { Note("Created"); }
  void OnEnabled() override { Note("Enabled"); }
  void OnDisabled() override { Note("Disabled"); }
  void OnStart() override { Note("Start"); }
  // Silent unless asked, because an entry per frame would have to appear in the expected lists of
  // tests that are about creation and removal.
  void OnUpdate() override {
    if (logUpdates) Note("Update");
  }
  void OnRemoved() override { Note("Removed"); }
  void OnQuit() override { Note("Quit"); }
  void OnFocusChanged(bool focus) override { Note(focus ? "Focus" : "FocusLost"); }
  bool logUpdates = false;

 private:
  void Note(const char* what) { journal.push_back(name + ":" + what); }
  std::string name;
};

// Publishes an event; the listener subscribes to it and drops its subscription in OnRemoved.
class Publisher : public Component {
 public:
  Engine::Event<int> Changed;
};

class Listener : public Component {
 public:
  // The scene builder assigns this after AddComponent returns, and OnStart dereferences it in the
  // first frame; it must not be null by then.
  Publisher* publisher = nullptr;  // setting field
  int received = 0;
  void OnStart() override {
    subscription = publisher->Changed.Subscribe([this](int v) { received += v; });
  }
  // The publisher may already be gone here, so Reset has to work on a subscription whose event no
  // longer exists. The journal entry comes after Reset and so also shows that it returned.
  void OnRemoved() override {
    subscription.Reset();
    journal.push_back("Listener:Removed");
  }

 private:
  Engine::Subscription subscription;
};

// Two components on one node plus a child node let the expected lists show both orders: attach
// order within a node, and parent before child.
void BuildTwoRecorders(Scene&) {
  Node* a = Node::Create("A");
  a->AddComponent<Recorder>("a1");
  a->AddComponent<Recorder>("a2");
  Node* b = Node::Create("B", a);
  b->AddComponent<Recorder>("b");
}

void BuildOneRecorder(Scene&) { Node::Create("C")->AddComponent<Recorder>("c"); }

class SceneLifecycle : public ::testing::Test {
 protected:
  // Index 0 is what host.Start() loads without an argument. Tests that need their own scene add it
  // under index 2 or 3 before starting.
  void SetUp() override {
    journal.clear();
    SceneManager::Register(0, "First", BuildTwoRecorders);
    SceneManager::Register(1, "Second", BuildOneRecorder);
  }
  HeadlessHost host;
};

TEST_F(SceneLifecycle, LoadCreatesInBuildOrderAndUnloadRemovesBeforeFreeing) {
  int unloaded = 0;
  // The returned handle is kept in a local so that the subscription lasts for the whole test.
  auto unloadSub = SceneManager::SceneUnloaded().Subscribe([&](const Engine::SceneInfo& info) {
    EXPECT_EQ(info.name, "First");
    journal.push_back("SceneUnloaded");
    ++unloaded;
  });
  ASSERT_TRUE(host.Start());
  // Creation and enabling alternate per component as the builder attaches them; they do not run as
  // two separate rounds. No Start appears yet, since that waits for the first frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"a1:Created", "a1:Enabled", "a2:Created",
                                               "a2:Enabled", "b:Created", "b:Enabled"}));
  journal.clear();
  host.Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"a1:Start", "a2:Start", "b:Start"}));

  journal.clear();
  SceneManager::LoadScene("Second");
  EXPECT_EQ(SceneManager::ActiveScene().Name(), "First") << "loads wait for the end of the frame";
  host.Frame();
  // Unloading goes in rounds over the whole scene: all three are disabled before the first is
  // removed. The unload event follows the last removal, and the new scene is built only after
  // that.
  EXPECT_EQ(journal, (std::vector<std::string>{"a1:Disabled", "a2:Disabled", "b:Disabled",
                                               "a1:Removed", "a2:Removed", "b:Removed",
                                               "SceneUnloaded", "c:Created", "c:Enabled"}));
  EXPECT_EQ(unloaded, 1);
  EXPECT_EQ(SceneManager::ActiveScene().Name(), "Second");
  EXPECT_EQ(SceneManager::ActiveScene().BuildIndex(), 1);
  // The new scene was built at the end of the frame just run, so no frame time has been added to
  // its clock yet.
  EXPECT_FLOAT_EQ(Engine::Time::SceneTime(), 0.0f);
}

TEST_F(SceneLifecycle, PersistentNodesSurviveSceneChangesAndQuitReachesEveryone) {
  ASSERT_TRUE(host.Start());
  Node* keeper = Node::Create("Keeper");
  keeper->AddComponent<Recorder>("keeper");
  // The node was created while "First" was active and would be unloaded with it; this call is what
  // keeps it through the change to scene 1.
  keeper->MarkPersistent();
  EXPECT_TRUE(keeper->IsPersistent());
  Engine::Ref<Node> keeperRef = keeper;
  host.Frame();
  SceneManager::LoadScene(1);
  host.Frame();
  ASSERT_TRUE(keeperRef);
  // The journal has not been cleared since the start, so the count covers the whole scene change.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "keeper:Removed"), 0);

  journal.clear();
  host.Quit();
  // Quit reaches components in attach order; then the scene goes, persistent nodes last.
  EXPECT_EQ(journal, (std::vector<std::string>{"keeper:Quit", "c:Quit", "c:Disabled",
                                               "keeper:Disabled", "c:Removed", "keeper:Removed"}));
  // Quit removes the nodes itself, so the reference is empty without a further frame.
  EXPECT_FALSE(keeperRef);
}

TEST_F(SceneLifecycle, SubscriptionDroppedAfterThePublisherWasRemoved) {
  SceneManager::Register(2, "Events", [](Scene&) {
    auto* publisher = Node::Create("Publisher")->AddComponent<Publisher>();
    // The publisher's node is created before the listener's, so when both leave in one unload the
    // publisher is again the first to go.
    Node::Create("Listener")->AddComponent<Listener>()->publisher = publisher;
  });
  ASSERT_TRUE(host.Start(2));
  // The subscription is made in OnStart, so without this frame the Invoke below would reach nobody
  // and received would stay 0.
  host.Frame();
  auto* listener = SceneManager::ActiveScene().FindRoot("Listener")->GetComponent<Listener>();
  auto* publisher = SceneManager::ActiveScene().FindRoot("Publisher")->GetComponent<Publisher>();
  publisher->Changed.Invoke(3);
  EXPECT_EQ(listener->received, 3);

  // The publisher goes first, in an earlier frame; the listener drops its subscription later.
  publisher->GetNode().Remove();
  // Remove only makes a request; this frame carries it out. The raw listener pointer stays usable
  // because its own node has not been removed yet.
  host.Frame();
  listener->GetNode().Remove();
  host.Frame();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Listener:Removed"), 1);

  // Both removed in one unload: every OnRemoved runs before any memory is freed.
  SceneManager::LoadScene(2);
  // This frame ends by building a fresh publisher and listener. The next one runs their OnStart
  // and then unloads them, so a live subscription exists when both are removed together.
  host.Frame();
  SceneManager::LoadScene(0);
  host.Frame();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Listener:Removed"), 2);
}

TEST_F(SceneLifecycle, ActivationDrivesCreationAndEnabling) {
  ASSERT_TRUE(host.Start(1));
  journal.clear();
  Node* parent = Node::Create("Parent");
  // Must come before the child is added: the child is active in itself but inherits the inactive
  // state, which is what delays its component's creation.
  parent->SetActive(false);
  Node* child = Node::Create("Child", parent);
  child->AddComponent<Recorder>("late");
  EXPECT_TRUE(journal.empty()) << "inactive nodes create their components on first activation";
  parent->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"late:Created", "late:Enabled"}));

  journal.clear();
  auto* recorder = child->GetComponent<Recorder>();
  recorder->SetEnabled(false);
  // The repeated call changes nothing and must not cause a second Disabled entry.
  recorder->SetEnabled(false);
  parent->SetActive(false);
  // Under an inactive parent this only records the wish. No Enabled callback comes until the
  // parent is activated again, which is why the journal still holds a single entry.
  recorder->SetEnabled(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"late:Disabled"}));
  EXPECT_FALSE(recorder->IsActiveAndEnabled());
  parent->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"late:Disabled", "late:Enabled"}));
}

// Adds a node and removes another while the frame walks its components.
class Mutator : public Component {
 public:
  Node* victim = nullptr;
  void OnUpdate() override {
    // The change is made once; otherwise the second frame would spawn another node and use the
    // victim after its removal.
    if (done) return;
    done = true;
    auto* spawned = Node::Create("Spawned")->AddComponent<Recorder>("spawned");
    spawned->logUpdates = true;
    // The victim's node was built after this one, so its recorder has not had its update in the
    // current walk. The request alone must keep that update from happening.
    victim->Remove();
    EXPECT_TRUE(victim->IsPendingRemoval());
    journal.push_back("mutated");
  }
  bool done = false;
};

// The builder's order matters: the mutator comes first, so its update runs while the victim is
// still waiting for its own. A missing "victim:Update" in the journal then proves that the request
// took effect at once.
TEST_F(SceneLifecycle, StructuralChangesDuringUpdateApplyAtTheFixedPoint) {
  SceneManager::Register(3, "Mutating", [](Scene&) {
    auto* mutator = Node::Create("Mutator")->AddComponent<Mutator>();
    Node* victim = Node::Create("Victim");
    auto* recorder = victim->AddComponent<Recorder>("victim");
    recorder->logUpdates = true;
    mutator->victim = victim;
  });
  ASSERT_TRUE(host.Start(3));
  journal.clear();
  // The scene lookup gives a raw pointer; holding it as a Ref lets the test ask after the frame
  // whether the node still exists.
  Engine::Ref<Node> victim = SceneManager::ActiveScene().FindRoot("Victim");
  host.Frame();
  // The victim is skipped from the moment of the request and removed after the frame's walks;
  // the spawned component was created at once but joins the walks only from the next frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"victim:Start", "spawned:Created", "spawned:Enabled",
                                               "mutated", "victim:Disabled", "victim:Removed"}));
  EXPECT_FALSE(victim);
  journal.clear();
  host.Frame();
  // The mutator is done and the victim gone, so the spawned recorder alone writes here. It gets
  // Start and its first Update in the same frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"spawned:Start", "spawned:Update"}));
}

// A template's factory assigns settings; OnCreated sees them because creation waits for it.
class Configured : public Component {
 public:
  float depth = 0;
  // Starts at a value that tells the outcomes apart: -1 means OnCreated never ran, 0 that it ran
  // before the factory set depth, and 9 that it ran afterwards.
  float seenAtCreation = -1;
  void OnCreated() override { seenAtCreation = depth; }
};

TEST_F(SceneLifecycle, TemplateCopiesAreCreatedAfterTheirSettingsAreAssigned) {
  ASSERT_TRUE(host.Start(1));
  // The factory fills the root it is given and returns the component that Instantiate hands back.
  // Passing &root as the parent makes "Hole" part of the copy, hence the child count of 1.
  Engine::Template<Configured> spot("Spot", [](Node& root) {
    auto* c = root.AddComponent<Configured>();
    c->depth = 9;
    Node::Create("Hole", &root);
    return c;
  });
  Configured* copy = spot.Instantiate({1, 0, 2});
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->seenAtCreation, 9);
  EXPECT_EQ(copy->GetNode().Name(), "Spot");
  EXPECT_EQ(copy->GetNode().ChildCount(), 1u);
  EXPECT_EQ(copy->GetNode().Position(), Engine::Vector3(1, 0, 2));
}

// Kept apart from journal and not cleared between the two starts, so the final comparison sees
// both runs in one list.
std::vector<std::string> hookOrder;

TEST(Hooks, RunInOrderAroundTheFirstSceneOnEveryStart) {
  SceneManager::Register(0, "Only", [](Scene&) { hookOrder.push_back("build"); });
  // The three hooks are added once and stay registered across Quit, so the second Start repeats
  // the same four steps. Static state is reset before load-time hooks run, and those run before
  // the scene is built.
  Engine::Hooks::AddStaticReset([] { hookOrder.push_back("reset"); });
  Engine::Hooks::AddLoadTime([] { hookOrder.push_back("load"); });
  Engine::Hooks::AddAfterLoad([] { hookOrder.push_back("after"); });
  HeadlessHost host;
  ASSERT_TRUE(host.Start());
  host.Quit();
  ASSERT_TRUE(host.Start("Only"));
  EXPECT_EQ(hookOrder, (std::vector<std::string>{"reset", "load", "build", "after", "reset", "load",
                                                 "build", "after"}));
}

TEST(SceneManagerErrors, UnknownScenesAreLoggedAndIgnored) {
  SceneManager::Register(0, "Only", [](Scene&) { Node::Create("Root"); });
  HeadlessHost host;
  ASSERT_TRUE(host.Start());
  // Capturing begins after the successful start, so just the two failed loads below are counted.
  Engine::LogCapture capture;
  SceneManager::LoadScene("Missing");
  SceneManager::LoadScene(7);
  // One request fails by name and one by index. Each logs an error, and neither may leave a load
  // waiting for the end of the frame.
  EXPECT_FALSE(SceneManager::IsLoadPending());
  EXPECT_EQ(capture.Texts(Engine::LogLevel::Error).size(), 2u);
  EXPECT_FALSE(host.Start("Missing"));
}

}  // namespace
