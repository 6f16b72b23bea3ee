// The digging effects: the hole of a dig appears at once and grows with the dig, the previous
// hole shrinks away before the next one appears (and the new dig's progress still reaches it
// meanwhile), the ground dust plays while digging, and DiggingHole ends each state change.
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/math/Format.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tween.h"
#include "engine/visual/ParticleSystem.h"
#include "game/digging/DiggingEffects.h"
#include "game/digging/DiggingLevelFixture.h"
#include "scenes/DiggingEffectsRig.h"

namespace {

using Delvon::Digging::DiggingEffects;
using Engine::Node;
using Engine::Vector3;
using Strings = std::vector<std::string>;

// Frames of 0.25 s: a hole's 0.3 s shrink takes two frames.
class DiggingEffectsTest : public Delvon::Testing::DiggingLevelTest {
 protected:
  // The level with its spot far off, so only the test changes the digging state (as the
  // controller does: DiggingStateChanged and DiggingProgressChanged).
  void StartEffects(const Delvon::Testing::LevelSetup& level = {}) {
    StartLevel(level);
    holeMarker = Node::Create("Hole Position");
    holeMarker->SetPosition({3, 0, 4});
    effects = Delvon::Scenes::BuildDiggingEffectsRig({.digging = digging, .holePosition = holeMarker}).effects;
    raised = effects->DiggingHole.Subscribe([this](bool on, Vector3 position) {
      holeEvents.push_back(Engine::Format("{0} {1} {2} {3}", on, position.x, position.y, position.z));
    });
    Frames(1);  // the effects start: subscribed, particles copied
  }
  void StateChange(bool on, Vector3 position) { digging->DiggingStateChanged.Invoke(on, position); }
  void Progress(float progress) { digging->DiggingProgressChanged.Invoke(progress); }
  static int HolesInScene() {
    const Engine::Scene& scene = Engine::SceneManager::ActiveScene();
    int holes = 0;
    for (size_t i = 0; i < scene.RootCount(); ++i)
      if (scene.Root(i)->Name() == "Hole" && !scene.Root(i)->IsPendingRemoval()) ++holes;
    return holes;
  }
  Engine::ParticleSystem& Dust() const { return *effects->GroundParticlesInstance(); }

  Node* holeMarker = nullptr;
  DiggingEffects* effects = nullptr;
  Engine::Subscription raised;
  Strings holeEvents;
};

TEST_F(DiggingEffectsTest, TheFirstDigMakesItsHoleInTheSameFrameAndTheDigGrowsIt) {
  Delvon::Testing::LevelSetup level;
  level.depth = 1;  // four dig steps of 0.25
  StartEffects(level);
  ASSERT_NE(effects->GroundParticlesInstance(), nullptr);
  ASSERT_NE(effects->TreasureParticlesInstance(), nullptr);
  EXPECT_FALSE(Dust().IsPlaying());
  EXPECT_EQ(HolesInScene(), 0);

  bool holeAtStart = false;
  auto state = digging->DiggingStateChanged.Subscribe([&](bool on, Vector3) {
    if (on) holeAtStart = effects->LatestHole() != nullptr;
  });
  MoveSpot(0, {1, 0, 0});
  Frames(1);  // the detector finds the spot and the dig's first step runs
  ASSERT_TRUE(digging->IsDigging());
  EXPECT_TRUE(holeAtStart) << "made inside the state change";
  Node* hole = effects->LatestHole();
  ASSERT_NE(hole, nullptr);
  EXPECT_EQ(hole->Position(), Vector3(1, 0, 0));
  EXPECT_NEAR(Vector3::Angle(hole->Up(), Vector3::Up()), 0.0f, 1e-3f) << "turned about the vertical only";
  EXPECT_EQ(hole->LocalScale(), Vector3(0.25f, 0.25f, 0.25f)) << "grown by the first step's progress";
  EXPECT_TRUE(Dust().IsPlaying());
  EXPECT_EQ(Dust().GetNode().Position(), Vector3(1, 0, 0));
  EXPECT_EQ(holeEvents, (Strings{"True 3 0 4"}));

  Frames(4);
  ASSERT_FALSE(digging->IsDigging());
  EXPECT_EQ(effects->LatestHole(), hole) << "the hole stays after the dig";
  EXPECT_EQ(hole->LocalScale(), Vector3::One());
  EXPECT_FALSE(Dust().IsPlaying());
  EXPECT_EQ(holeEvents, (Strings{"True 3 0 4", "False 3 0 4"}));
}

TEST_F(DiggingEffectsTest, AnUnfinishedDigLeavesAPartHoleThatShrinksAwayWhenTheNextDigStarts) {
  StartEffects();
  StateChange(true, {5, 0, 5});
  Progress(0.5f);
  StateChange(false, {5, 0, 5});
  const Engine::Ref<Node> first = effects->LatestHole();
  ASSERT_TRUE(first);
  Frames(4);
  EXPECT_EQ(first->LocalScale(), Vector3(0.5f, 0.5f, 0.5f)) << "left as it was";

  StateChange(true, {8, 0, 2});
  EXPECT_EQ(effects->LatestHole(), first.TryGet()) << "no new hole before the old one is gone";
  EXPECT_EQ(holeEvents.size(), 2u) << "DiggingHole waits for the new hole";
  Frames(1);
  ASSERT_TRUE(first);
  // A quarter second into the 0.3 s shrink, eased out: 0.5 x (1 - OutQuad(5/6)).
  EXPECT_NEAR(first->LocalScale().x, 0.5f * (1 - Engine::Evaluate(Engine::DefaultEase, 0.25f / 0.3f)), 1e-5f);
  Frames(1);
  EXPECT_FALSE(first) << "removed at the end of the shrink";
  EXPECT_EQ(HolesInScene(), 0);
  Frames(1);  // the waiting change goes on
  Node* second = effects->LatestHole();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Position(), Vector3(8, 0, 2));
  EXPECT_EQ(second->LocalScale(), Vector3::Zero());
  EXPECT_TRUE(Dust().IsPlaying());
  EXPECT_EQ(Dust().GetNode().Position(), Vector3(8, 0, 2));
  EXPECT_EQ(holeEvents, (Strings{"True 3 0 4", "False 3 0 4", "True 3 0 4"}));
  EXPECT_EQ(HolesInScene(), 1);
}

TEST_F(DiggingEffectsTest, TheNewDigsProgressScalesTheShrinkingHoleWhichGoesAtTheEndEitherWay) {
  StartEffects();
  StateChange(true, {5, 0, 5});
  Progress(1);
  StateChange(false, {5, 0, 5});
  const Engine::Ref<Node> first = effects->LatestHole();

  StateChange(true, {8, 0, 2});
  Progress(0.25f);  // still the latest hole
  EXPECT_EQ(first->LocalScale(), Vector3(0.25f, 0.25f, 0.25f));
  Frames(1);  // the shrink writes its own scale
  const float shrunk = 1 - Engine::Evaluate(Engine::DefaultEase, 0.25f / 0.3f);
  EXPECT_NEAR(first->LocalScale().x, shrunk, 1e-5f);
  Progress(0.5f);
  EXPECT_EQ(first->LocalScale(), Vector3(0.5f, 0.5f, 0.5f));
  Frames(1);
  EXPECT_FALSE(first);
  Frames(1);
  ASSERT_NE(effects->LatestHole(), nullptr);
  Progress(0.75f);
  EXPECT_EQ(effects->LatestHole()->LocalScale(), Vector3(0.75f, 0.75f, 0.75f));
  EXPECT_EQ(HolesInScene(), 1);
}

TEST_F(DiggingEffectsTest, AWaitingDigMakesItsHoleWhereTheLatestStateChangeHappened) {
  StartEffects();
  StateChange(true, {5, 0, 5});
  StateChange(false, {5, 0, 5});
  StateChange(true, {8, 0, 2});
  StateChange(false, {-4, 0, 6});  // the dig ends before the old hole is gone
  EXPECT_FALSE(Dust().IsPlaying());
  EXPECT_EQ(holeEvents.back(), "False 3 0 4") << "a stop has nothing to wait for";
  Frames(3);
  ASSERT_NE(effects->LatestHole(), nullptr);
  EXPECT_EQ(effects->LatestHole()->Position(), Vector3(-4, 0, 6));
  EXPECT_EQ(effects->LatestHolePosition(), Vector3(-4, 0, 6));
}

TEST_F(DiggingEffectsTest, HideHoleShrinksTheLatestHoleAwayAndTheNextDigNeedNotWait) {
  StartEffects();
  StateChange(true, {5, 0, 5});
  Progress(0.6f);
  const Engine::Ref<Node> hole = effects->LatestHole();
  effects->HideHole();
  Frames(2);
  EXPECT_FALSE(hole);
  EXPECT_EQ(effects->LatestHole(), nullptr);
  StateChange(true, {1, 0, 1});
  ASSERT_NE(effects->LatestHole(), nullptr) << "no hole left to shrink, so at once";
  EXPECT_EQ(effects->LatestHole()->Position(), Vector3(1, 0, 1));
}

TEST_F(DiggingEffectsTest, RemovedEffectsStopListening) {
  StartEffects();
  const size_t stateListeners = digging->DiggingStateChanged.SubscriberCount();
  const size_t progressListeners = digging->DiggingProgressChanged.SubscriberCount();
  effects->GetNode().Remove();
  Frames(1);
  EXPECT_EQ(digging->DiggingStateChanged.SubscriberCount(), stateListeners - 1);
  EXPECT_EQ(digging->DiggingProgressChanged.SubscriberCount(), progressListeners - 1);
  StateChange(true, {5, 0, 5});
  Progress(0.5f);
  Frames(1);
  EXPECT_EQ(HolesInScene(), 0);
}

}  // namespace
