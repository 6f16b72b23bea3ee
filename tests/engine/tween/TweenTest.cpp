// Tweens: the eases, the value kinds, kill and complete, removed targets, pause, snapping and
// the order within the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/host/HeadlessHost.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tween.h"

namespace {

using Engine::Ease;
using Engine::Node;
using Engine::TweenId;
using Engine::Vector3;
namespace Tweens = Engine::Tweens;

// Checks the tween system in two layers: the pure ease function against hand-worked values, then
// live tweens stepped frame by frame through a headless host. The scene tests share a fixture
// whose frames last a quarter second, with one target node and one component that can start a
// tween from inside a frame. Starting a tween returns an id, which is used first to configure it
// and later to stop or query it. Nothing moves until the host runs a frame, so each test sets up
// its tweens, steps the host, then compares positions, scales, callback counts and the number of
// live tweens.
struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

// Worked out by hand from each ease's formula.
const EaseCase easeCases[] = {
    {Ease::Linear, 0.25f, 0.25f},         {Ease::Linear, 0.5f, 0.5f},
    {Ease::InQuad, 0.25f, 0.0625f},       {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.25f, 0.4375f},      {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},     {Ease::InOutQuad, 0.5f, 0.5f},
    {Ease::InCubic, 0.25f, 0.015625f},    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.25f, 0.578125f},   {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},   {Ease::InOutCubic, 0.5f, 0.5f},
    {Ease::InSine, 0.25f, 0.0761205f},    {Ease::InSine, 0.5f, 0.2928932f},
    {Ease::OutSine, 0.25f, 0.3826834f},   {Ease::OutSine, 0.5f, 0.7071068f},
    {Ease::InOutSine, 0.25f, 0.1464466f}, {Ease::InOutSine, 0.5f, 0.5f},
    {Ease::InBack, 0.25f, -0.0641366f},   {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.25f, 0.8174097f},   {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.25f, -0.0996818f}, {Ease::InOutBack, 0.5f, 0.5f},
    {Ease::OutElastic, 0.25f, 0.9116117f}, {Ease::OutElastic, 0.5f, 1.015625f},
    // OutBounce, one point on each of its four arcs: 7.5625 u^2 + 0, 0.75, 0.9375, 0.984375.
    {Ease::OutBounce, 0.25f, 0.47265625f}, {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::OutBounce, 0.75f, 0.97265625f}, {Ease::OutBounce, 0.95f, 0.98453125f},
};

TEST(Eases, ValuesAtFixedTimes) {
  // The tolerance is needed because the sine, back and elastic values in the table are rounded to
  // about seven digits. The message prints the ease as its enum number.
  for (const EaseCase& c : easeCases)
    EXPECT_NEAR(Engine::Evaluate(c.ease, c.t), c.expected, 1e-5f)
        << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(Eases, EveryEaseRunsFromZeroToOne) {
  // Walks the enum by its integer values, so it relies on them running without gaps from 0 to
  // OutBounce. An ease declared after OutBounce is not covered until this bound moves.
  for (int e = 0; e <= static_cast<int>(Ease::OutBounce); ++e) {
    const auto ease = static_cast<Ease>(e);
    EXPECT_NEAR(Engine::Evaluate(ease, 0.0f), 0.0f, 1e-6f) << "ease " << e;
    EXPECT_NEAR(Engine::Evaluate(ease, 1.0f), 1.0f, 1e-6f) << "ease " << e;
    // Times outside 0 to 1 must be clamped before the formula is applied: unclamped, InQuad would
    // give 9 at -3 and 49 at 7.
    EXPECT_NEAR(Engine::Evaluate(ease, -3.0f), 0.0f, 1e-6f) << "ease " << e << " clamps below 0";
    EXPECT_NEAR(Engine::Evaluate(ease, 7.0f), 1.0f, 1e-6f) << "ease " << e << " clamps above 1";
  }
  // The scale tween in EachValueKindFollowsItsEase sets no ease and counts on this default for its
  // expected values.
  EXPECT_EQ(Engine::DefaultEase, Ease::OutQuad);
}

// Starts a tween from inside OnUpdate, once, and records the value it sees in OnLateUpdate.
class Starter : public Engine::Component {
 public:
  Node* target = nullptr;
  // One-shot request: a test sets it between frames, and the next OnUpdate clears it and starts a
  // single tween.
  bool start = false;
  // Gains one entry per OnLateUpdate, so the index is the number of frames run before it.
  std::vector<float> seenLate;
  void OnUpdate() override {
    if (start) {
      start = false;
      Tweens::MoveTo(*target, {4, 0, 0}, 1.0f).SetEase(Ease::Linear);
    }
  }
  // Reads target without a null check, so the fixture has to assign it before the first frame
  // runs.
  void OnLateUpdate() override { seenLate.push_back(target->Position().x); }
};

// Frames of exactly a quarter second, so a one-second linear tween moves a quarter per frame.
class TweenScene : public ::testing::Test {
 protected:
  TweenScene() : host({.frameTime = 0.25f}) {}
  // Registers an empty scene before starting the host, then creates the nodes in the running
  // scene. A failed start ends SetUp here, and the test framework then skips the test body instead
  // of running it with null pointers.
  void SetUp() override {
    Engine::SceneManager::Register(0, "Tweens", [](Engine::Scene&) {});
    ASSERT_TRUE(host.Start());
    node = Node::Create("Target");
    owner = Node::Create("Owner")->AddComponent<Starter>();
    owner->target = node;
  }
  Engine::HeadlessHost host;
  Node* node = nullptr;
  Starter* owner = nullptr;
};

// The move covers (4, 0, -4) in four frames, so each frame adds (1, 0, -1). Quarters are exact in
// binary floating point, which is why the positions are compared without a tolerance.
TEST_F(TweenScene, MovesInTheNextFrameAndEndsExactlyAtTheTarget) {
  node->SetPosition({1, 2, 3});
  int updates = 0, completes = 0;
  TweenId id = Tweens::MoveTo(*node, {5, 2, -1}, 1.0f)
                   .SetEase(Ease::Linear)
                   .OnUpdate([&] { ++updates; })
                   .OnComplete([&] { ++completes; });
  EXPECT_EQ(node->Position(), Vector3(1, 2, 3)) << "nothing moves before a step";
  EXPECT_TRUE(id.IsPlaying());
  EXPECT_EQ(Tweens::Count(), 1u);
  host.Frame();
  EXPECT_EQ(node->Position(), Vector3(2, 2, 2));
  host.Frames(2);
  EXPECT_EQ(node->Position(), Vector3(4, 2, 0));
  EXPECT_EQ(completes, 0);
  host.Frame();
  EXPECT_EQ(node->Position(), Vector3(5, 2, -1));
  // The frame that reaches the target also calls OnUpdate, so four frames give four updates along
  // with the one completion.
  EXPECT_EQ(updates, 4);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(id.IsPlaying());
  EXPECT_EQ(Tweens::Count(), 0u);
  // Runs past the end to show that completion is reported once and not again by later frames.
  host.Frames(3);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenScene, StartedInAFrameFirstMovesInTheNextFramesStepBeforeLateUpdate) {
  owner->start = true;
  host.Frame();  // started in OnUpdate: not moved by this frame's step
  host.Frame();  // moved a quarter in this frame's step, seen by this frame's OnLateUpdate
  // Must hold before the entries are indexed. The second entry is 1 because a quarter of the 4
  // units has passed.
  ASSERT_EQ(owner->seenLate.size(), 2u);
  EXPECT_EQ(owner->seenLate[0], 0.0f);
  EXPECT_EQ(owner->seenLate[1], 1.0f);
}

TEST_F(TweenScene, EachValueKindFollowsItsEase) {
  Node* scaled = Node::Create("Scaled");
  Node* lifted = Node::Create("Lifted");
  lifted->SetPosition({7, 1, 9});
  // Both start at -1, a value neither tween can produce, so a setter that was never called shows
  // up as a failure.
  float f = -1;
  int i = -1;
  Tweens::ScaleTo(*scaled, {3, 5, 1}, 1.0f);  // default ease: OutQuad
  // Rises from 1 to 5, so a quarter of the way is 1 + 4 * 0.25 = 2, with x and z still 7 and 9.
  Tweens::MoveWorldY(*lifted, 5, 1.0f).SetEase(Ease::Linear);
  // InQuad at 0.25 is 0.0625, so the first value is 10 + 10 * 0.0625 = 10.625. The setter writes
  // to a local by reference, so that local has to outlive the tween.
  Tweens::FloatTo(*owner, 10, 20, 1.0f, [&](float v) { f = v; }).SetEase(Ease::InQuad);
  Tweens::IntTo(*owner, 0, 10, 1.0f, [&](int v) { i = v; }).SetEase(Ease::Linear);
  host.Frame();
  // OutQuad at 0.25 is 0.4375.
  EXPECT_NEAR(scaled->LocalScale().x, 1 + 2 * 0.4375f, 1e-5f);
  EXPECT_NEAR(scaled->LocalScale().y, 1 + 4 * 0.4375f, 1e-5f);
  EXPECT_EQ(lifted->Position(), Vector3(7, 2, 9));
  EXPECT_NEAR(f, 10.625f, 1e-5f);
  EXPECT_EQ(i, 2) << "2.5 rounds to the even neighbour";
  // Moves the node by hand in mid-tween. The later steps must write only y over the current
  // position, not bring back the 7 and 9 the node had at the start.
  lifted->SetPosition({0, lifted->Position().y, 0});  // x and z are left alone by a height tween
  host.Frames(3);
  EXPECT_EQ(scaled->LocalScale(), Vector3(3, 5, 1));
  EXPECT_EQ(lifted->Position(), Vector3(0, 5, 0));
  EXPECT_EQ(f, 20.0f);
  EXPECT_EQ(i, 10);
}

// Runs the same four-unit move three times and ends it after one frame, at x = 1, each time by
// another call. A plain kill leaves x at 1 with no completion; the other two write the end value 4
// and report completion.
TEST_F(TweenScene, KillStopsWhereItIsAndCompleteJumpsToTheEnd) {
  struct Case {
    const char* name;
    void (*stop)(TweenId&);
    float endX;
    // Expected completions, 0 or 1. It also serves as the number of extra OnUpdate calls, since
    // only a jump to the end writes again.
    int completes;
  };
  const Case cases[] = {
      {"Kill", [](TweenId& id) { id.Kill(); }, 1.0f, 0},
      {"Kill(true)", [](TweenId& id) { id.Kill(true); }, 4.0f, 1},
      {"Complete", [](TweenId& id) { id.Complete(); }, 4.0f, 1},
  };
  for (const Case& c : cases) {
    // The cases share one node, so each must start again from the origin for the expected end
    // positions to hold.
    node->SetPosition({});
    int updates = 0, completes = 0;
    TweenId id = Tweens::MoveTo(*node, {4, 0, 0}, 1.0f)
                     .SetEase(Ease::Linear)
                     .OnUpdate([&] { ++updates; })
                     .OnComplete([&] { ++completes; });
    host.Frame();
    c.stop(id);
    EXPECT_EQ(node->Position().x, c.endX) << c.name;
    EXPECT_EQ(completes, c.completes) << c.name;
    EXPECT_EQ(updates, 1 + c.completes) << c.name << ": the jump to the end writes once more";
    EXPECT_FALSE(id.IsPlaying()) << c.name;
    host.Frames(4);
    EXPECT_EQ(node->Position().x, c.endX) << c.name << ": an ended tween writes no more";
    EXPECT_EQ(completes, c.completes) << c.name;
    // Neither call may report completion a second time, although both would do so on a live tween.
    id.Complete();  // a stale id does nothing
    id.Kill(true);
    EXPECT_EQ(completes, c.completes) << c.name;
    EXPECT_EQ(Tweens::Count(), 0u) << c.name;
  }
}

TEST_F(TweenScene, AStaleOrDefaultIdIsNotPlayingAndItsSettersDoNothing) {
  TweenId none;
  EXPECT_FALSE(none.IsPlaying());
  // The setters must return something usable even for an id that refers to no tween, or the chain
  // would break. The callback fails the test if it is ever run.
  none.SetEase(Ease::InQuad).SetSnapping(true).OnComplete([] { FAIL(); });
  none.Complete();
  // Lasts exactly one frame, so the single step below ends it and leaves the scale at zero.
  TweenId first = Tweens::ScaleTo(*node, Vector3::Zero(), 0.25f);
  host.Frame();
  ASSERT_FALSE(first.IsPlaying());
  // Its slot is reused by the next tween: the old id must not reach the new one.
  TweenId second = Tweens::ScaleTo(*node, Vector3::One(), 1.0f);
  // If this reached the second tween, the scale would stay at zero and the final comparison with
  // one would fail.
  first.Kill();
  first.OnComplete([] { FAIL() << "a stale id reached a new tween"; });
  EXPECT_TRUE(second.IsPlaying());
  host.Frames(4);
  EXPECT_EQ(node->LocalScale(), Vector3::One());
}

TEST_F(TweenScene, ARemovedTargetDiesQuietly) {
  Node* parent = Node::Create("Parent");
  Node* child = Node::Create("Child", parent);
  int callbacks = 0;
  float f = 0;
  // The only one of the four tweens with an OnUpdate, so after one frame the shared counter is 1;
  // the others would count only on completion.
  Tweens::MoveTo(*child, {4, 0, 0}, 1.0f).OnUpdate([&] { ++callbacks; }).OnComplete([&] { ++callbacks; });
  TweenId onRemoved = Tweens::ScaleTo(*parent, Vector3::Zero(), 1.0f).OnComplete([&] { ++callbacks; });
  auto* valueOwner = Node::Create("ValueOwner")->AddComponent<Engine::Component>();
  Tweens::FloatTo(*valueOwner, 0, 1, 1.0f, [&](float v) { f = v; });
  // Its target stays alive; only the link ties it to valueOwner. This separates the end of a link
  // from the end of a target.
  TweenId linked = Tweens::ScaleTo(*node, Vector3::Zero(), 1.0f).SetLink(*valueOwner).OnComplete([&] { ++callbacks; });
  host.Frame();
  ASSERT_EQ(callbacks, 1);
  // Both values are taken after one step, so they lie partway and any later write would change
  // them.
  const float valueBefore = f;
  const Vector3 scaleBefore = node->LocalScale();
  EXPECT_EQ(Tweens::Count(), 4u);

  parent->Remove();            // the child goes with it
  valueOwner->GetNode().Remove();
  // No frame runs between the removals and these checks, so the tweens have to count as ended at
  // once, not at the next step.
  EXPECT_FALSE(onRemoved.IsPlaying()) << "a pending removal already ends it";
  EXPECT_FALSE(linked.IsPlaying()) << "so does the removal of the linked component";
  EXPECT_EQ(Tweens::Count(), 0u);
  // Six frames are 1.5 seconds, longer than any of the four tweens, so a survivor would have
  // completed and raised the counter.
  host.Frames(6);
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(f, valueBefore);
  EXPECT_EQ(node->LocalScale(), scaleBefore) << "the linked tween left its live target alone";
  onRemoved.Complete();
  EXPECT_EQ(callbacks, 1);
}

TEST_F(TweenScene, APausedGameFreezesTweens) {
  Tweens::MoveTo(*node, {4, 0, 0}, 1.0f).SetEase(Ease::Linear);
  host.Frame();
  Engine::Time::SetTimeScale(0);
  // Ten frames would be 2.5 seconds at normal speed, more than enough to finish the move. At time
  // scale 0 the tween stays alive at x = 1, then continues from there to 2.
  host.Frames(10);
  EXPECT_EQ(node->Position().x, 1.0f);
  EXPECT_EQ(Tweens::Count(), 1u);
  Engine::Time::SetTimeScale(1);
  host.Frame();
  EXPECT_EQ(node->Position().x, 2.0f);
}

TEST_F(TweenScene, SnappingRoundsToWholeUnitsOnlyWhenAsked) {
  Node* snapped = Node::Create("Snapped");
  Tweens::MoveTo(*node, {5.2f, 0, 0}, 1.0f).SetEase(Ease::Linear);
  Tweens::MoveTo(*snapped, {5.2f, 0, 0}, 1.0f).SetEase(Ease::Linear).SetSnapping(true);
  host.Frame();
  EXPECT_NEAR(node->Position().x, 1.3f, 1e-5f);
  EXPECT_EQ(snapped->Position().x, 1.0f);
  // Rounding applies to the eased value, not to the last snapped position: 2.6 rounds to 3, while
  // adding 1.3 to the snapped 1 would give 2.3 and so 2.
  host.Frame();
  EXPECT_NEAR(node->Position().x, 2.6f, 1e-5f);
  EXPECT_EQ(snapped->Position().x, 3.0f);
  host.Frames(2);
  EXPECT_EQ(snapped->Position().x, 5.0f) << "the end value is snapped too";
}

TEST_F(TweenScene, RotationTurnsTheShortWay) {
  node->SetLocalEulerAngles({0, 350, 0});
  Tweens::RotateLocalEulerTo(*node, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
  // From 350 to 10 the short way is 20 degrees forward, 5 per frame through 360. The long way
  // would turn 85 degrees back per frame and show 265 first.
  const float expected[] = {355, 0, 5, 10};
  for (float y : expected) {
    host.Frame();
    // Compares by angular difference because a heading near zero may read as slightly under 360.
    EXPECT_NEAR(Engine::Mathf::DeltaAngle(node->LocalEulerAngles().y, y), 0.0f, 1e-3f)
        << "expected " << y << ", got " << node->LocalEulerAngles().y;
    EXPECT_NEAR(node->LocalEulerAngles().x, 0.0f, 1e-3f);
  }
}

TEST_F(TweenScene, PunchScaleSwingsAndReturnsToTheStartScale) {
  // elasticity 1 swings as far past the start as toward the punch; 0 never goes below the start.
  for (float elasticity : {1.0f, 0.0f}) {
    node->SetLocalScale({2, 2, 2});
    TweenId id = Tweens::PunchScale(*node, {1, 0.5f, 0}, 10.0f, 10, elasticity).SetEase(Ease::Linear);
    float highest = 2, lowest = 2;
    int frames = 0;
    // The frame limit keeps a tween that never ends from hanging the test; the count of 40 below
    // is 10 seconds in quarter-second frames.
    while (id.IsPlaying() && frames < 100) {
      host.Frame();
      ++frames;
      const Vector3 s = node->LocalScale();
      // The punch is (1, 0.5, 0), so y must be displaced by half as much as x in each frame, and z
      // not at all.
      EXPECT_NEAR(s.y - 2, (s.x - 2) * 0.5f, 1e-5f) << "it swings along the punch";
      EXPECT_EQ(s.z, 2.0f);
      highest = std::max(highest, s.x);
      lowest = std::min(lowest, s.x);
    }
    EXPECT_EQ(frames, 40);
    EXPECT_EQ(node->LocalScale(), Vector3(2, 2, 2)) << "elasticity " << elasticity;
    EXPECT_GT(highest, 2.5f) << "elasticity " << elasticity;
    // The start of 2 plus the full punch of 1 is the ceiling; the swing may not overshoot it.
    EXPECT_LE(highest, 3.0f) << "elasticity " << elasticity;
    if (elasticity == 0) {
      // lowest starts at 2 and can only fall, so equality means no frame went below the start
      // scale.
      EXPECT_EQ(lowest, 2.0f);
    } else {
      EXPECT_LT(lowest, 1.5f);
    }
  }
}

TEST_F(TweenScene, CallbacksMayStartKillAndCompleteTweens) {
  // Gathers what the callbacks share, so that the mover's update callback can reach it through one
  // pointer and keep its capture small.
  struct Record {
    Node* other = nullptr;
    std::vector<TweenId> made;
    std::vector<std::string> order;
  } record;
  record.other = Node::Create("Other");
  TweenId victim = Tweens::ScaleTo(*record.other, Vector3::Zero(), 1.0f).OnComplete([&] { record.order.push_back("victim"); });
  // A small capture, kept inside the callback object itself: it must stay put while the
  // callback makes enough tweens to grow the pool.
  Tweens::MoveTo(*node, {1, 0, 0}, 0.5f)
      .OnUpdate([r = &record, mark = 'u'] {
        // The empty check makes this happen on the first update only; the second update adds just
        // its order entry.
        if (r->made.empty())
          for (int i = 0; i < 600; ++i) r->made.push_back(Tweens::ScaleTo(*r->other, Vector3::One(), 0.25f));
        // mark is read after the 600 tweens were made, so a callback object moved or destroyed by
        // pool growth could show up as a wrong letter.
        r->order.push_back(std::string("mover update ") + mark);
      })
      .OnComplete([&] {
        // Ends the victim without completion, so "victim" must be absent from the recorded order.
        victim.Kill();
        record.made.front().Complete();
        // A chained tween first moves in the next frame.
        Tweens::MoveTo(*node, {1, 3, 0}, 0.25f).SetEase(Ease::Linear).OnComplete([&] { record.order.push_back("chained"); });
        record.order.push_back("mover complete");
      });
  host.Frame();
  // The victim, the mover and the 600 tweens made in the mover's first update.
  EXPECT_EQ(Tweens::Count(), 602u);
  host.Frame();
  EXPECT_EQ(record.order, (std::vector<std::string>{"mover update u", "mover update u", "mover complete"}));
  EXPECT_FALSE(victim.IsPlaying());
  EXPECT_FALSE(record.made.front().IsPlaying());
  // Still at the mover's end: the chained tween was created during this frame's step and must wait
  // for the next one, where its 0.25 seconds finish in a single frame.
  EXPECT_EQ(node->Position(), Vector3(1, 0, 0));
  host.Frame();
  EXPECT_EQ(node->Position(), Vector3(1, 3, 0));
  EXPECT_EQ(record.order.back(), "chained");
  EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweenScene, ClearEndsEverythingWithoutCallbacks) {
  int callbacks = 0;
  for (int i = 0; i < 5; ++i) Tweens::ScaleTo(*node, Vector3::Zero(), 1.0f).OnComplete([&] { ++callbacks; });
  Tweens::Clear();
  EXPECT_EQ(Tweens::Count(), 0u);
  host.Frames(5);
  EXPECT_EQ(callbacks, 0);
  // Clear came before any frame, so the scale was never written; the five frames after it would
  // have been enough to finish the tweens.
  EXPECT_EQ(node->LocalScale(), Vector3::One());
}

TEST_F(TweenScene, QuitAndRestartLeaveNoTweenBehind) {
  Tweens::ScaleTo(*node, Vector3::Zero(), 1.0f);
  host.Quit();
  EXPECT_EQ(Tweens::Count(), 0u);
  ASSERT_TRUE(host.Start());
  EXPECT_EQ(Tweens::Count(), 0u);
}

}  // namespace
