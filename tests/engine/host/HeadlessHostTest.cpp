// The frame order, physics stepping, focus and pause, and scripted input through the host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/host/HeadlessHost.h"
#include "engine/platform/Input.h"

namespace {

using Engine::Input;
using Engine::Node;

// Runs a probe component inside a HeadlessHost and checks what one frame does and in which order,
// down to how scripted input is spread over frames. Callbacks, a coroutine task and phase
// subscribers append to this shared list, which the Host fixture empties before each start. Input
// calls on the host are queued, and it takes a host.Frame() before the Input queries show them;
// focus and pause changes reach components at once.
std::vector<std::string> order;

class FrameProbe : public Engine::Component {
 public:
  int physicsSteps = 0;
  std::vector<bool> focus, pause;
  void OnPhysicsStep() override {
    ++physicsSteps;
    // During a physics step DeltaTime has to give the fixed step and not the length of the frame
    // around it.
    EXPECT_FLOAT_EQ(Engine::Time::DeltaTime(), Engine::Time::FixedDeltaTime);
  }
  void OnStart() override { order.push_back("start"); }
  void OnUpdate() override {
    order.push_back("update");
    // Starts the task once; a second one would add a further "task" entry per frame.
    if (!tasked) {
      tasked = true;
      // The lambda captures nothing on purpose: the closure is gone after this statement while the
      // coroutine lives on, so a capture would dangle. The list it writes to is global.
      StartTask([]() -> Engine::FrameTask {
        while (true) {
          // Waiting comes before the first entry, so "task" is missing from the starting frame and
          // appears from the next one on.
          co_await Engine::NextFrame{};
          order.push_back("task");
        }
      }());
    }
  }
  void OnLateUpdate() override { order.push_back("late"); }
  void OnGui() override { order.push_back("gui"); }
  void OnFocusChanged(bool f) override { focus.push_back(f); }
  void OnPauseChanged(bool p) override { pause.push_back(p); }
  bool tasked = false;
};

class Host : public ::testing::Test {
 protected:
  void SetUp() override {
    order.clear();
    Engine::SceneManager::Register(0, "Probe", [](Engine::Scene&) {
      Node::Create("Probe")->AddComponent<FrameProbe>();
    });
    ASSERT_TRUE(host.Start());
    probe = Engine::SceneManager::ActiveScene().FindRoot("Probe")->GetComponent<FrameProbe>();
  }
  Engine::HeadlessHost host;
  FrameProbe* probe = nullptr;
};

TEST_F(Host, FrameOrderAndPhases) {
  std::vector<std::string> phases;
  auto input = Engine::Runtime::PhaseEvent(Engine::Phase::Input).Subscribe([&] { order.push_back("input"); });
  auto tweens = Engine::Runtime::PhaseEvent(Engine::Phase::Tweens).Subscribe([&] { order.push_back("tweens"); });
  auto render = Engine::Runtime::PhaseEvent(Engine::Phase::Render).Subscribe([&] { order.push_back("render"); });
  host.Frames(2);
  // Start shows up in the first frame alone, just ahead of the update. Each frame has two "gui"
  // entries, as layout and repaint run even without input. The resumed task comes after the
  // updates and before the tweens.
  EXPECT_EQ(order, (std::vector<std::string>{"input", "start", "update", "tweens", "late", "gui", "gui",
                                             "render", "input", "update", "task", "tweens", "late", "gui",
                                             "gui", "render"}));
}

class Idle : public Engine::Component {};
class Ticking : public Engine::Component {
 public:
  int updates = 0;
  void OnUpdate() override { ++updates; }
};

TEST_F(Host, ComponentsLeaveTheWalksWhoseCallbacksTheyDoNotOverride) {
  // A hundred components without callbacks make the walk sizes below meaningful: if they stayed
  // listed, the update walk would hold 102 entries instead of 2.
  for (int i = 0; i < 100; ++i) Node::Create("Idle")->AddComponent<Idle>();
  auto* ticking = Node::Create("Ticking")->AddComponent<Ticking>();
  host.Frames(3);
  using Engine::FrameWalk;
  using Engine::World;
  // The probe overrides update, late update, physics and GUI; the ticking one only update.
  EXPECT_EQ(World::WalkSize(FrameWalk::Update), 2u);
  EXPECT_EQ(World::WalkSize(FrameWalk::LateUpdate), 1u);
  // Once started, a component has no further business in this walk, so it is empty after the first
  // frames.
  EXPECT_EQ(World::WalkSize(FrameWalk::Start), 0u);
  EXPECT_EQ(ticking->updates, 3);
  // Disabled components stay listed, so they are updated again once re-enabled.
  ticking->SetEnabled(false);
  host.Frames(2);
  ticking->SetEnabled(true);
  host.Frames(2);
  // The two disabled frames add nothing: 3 before, 2 after re-enabling.
  EXPECT_EQ(ticking->updates, 5);
}

TEST_F(Host, PhysicsStepsEveryFiftiethOfGameTimeAndNoneAtTimeScaleZero) {
  host.Frames(61);  // the first frame only starts the probe
  // The 60 frames after the first cover one second of game time, which makes 50 steps of a
  // fiftieth each.
  EXPECT_EQ(probe->physicsSteps, 50);
  Engine::Time::SetTimeScale(0);
  host.Frames(60);
  EXPECT_EQ(probe->physicsSteps, 50);
  Engine::Time::SetTimeScale(2);
  host.Frames(30);
  // At double speed 30 frames cover the same game time as 60 did before, so another 50 steps are
  // added.
  EXPECT_EQ(probe->physicsSteps, 100);
}

TEST_F(Host, FocusAndPauseReachComponents) {
  host.SetFocus(false);
  host.SetFocus(true);
  host.SetPause(true);
  // Checked without running a frame, since the host passes both changes on directly. Their values
  // arrive in call order.
  EXPECT_EQ(probe->focus, (std::vector<bool>{false, true}));
  EXPECT_EQ(probe->pause, (std::vector<bool>{true}));
}

TEST_F(Host, QuickTapShowsEachChangeInItsOwnFrame) {
  // All three touch calls are made before a single frame runs. A queue that applied everything at
  // once would end the touch before anyone saw it begin.
  host.TouchDown(3, {10, 20});
  host.TouchMove(3, {15, 20});
  host.TouchUp(3, {15, 25});
  host.Frame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, Engine::TouchPhase::Began);
  // The move is folded into the first frame, so the touch is already at (15, 20), yet its phase
  // remains Began. The release has to wait for the next frame.
  EXPECT_EQ(Input::GetTouch(0).position, Engine::Vector2(15, 20));
  host.Frame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, Engine::TouchPhase::Ended);
  // Measured from the position shown in the previous frame: (15, 25) - (15, 20) = (0, 5).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Engine::Vector2(0, 5));
  host.Frame();
  // An ended touch is listed for one frame and then dropped.
  EXPECT_EQ(Input::TouchCount(), 0);

  host.MouseDown({5, 5});
  host.MouseUp({5, 5});
  host.Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // The button reads as held in the press frame although its release is already queued.
  EXPECT_TRUE(Input::GetMouseButton(0));
  host.Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));

  // One call scripts both the press and the release, and the two again show in separate frames.
  host.PressKey(Engine::KeyCode::F2);
  host.Frame();
  EXPECT_TRUE(Input::GetKeyDown(Engine::KeyCode::F2));
  host.Frame();
  EXPECT_TRUE(Input::GetKeyUp(Engine::KeyCode::F2));
  EXPECT_FALSE(Input::GetKey(Engine::KeyCode::F2));
}

TEST_F(Host, HeldTouchMovesAndStaysStationary) {
  host.TouchDown(0, {0, 0});
  host.Frame();
  host.TouchMove(0, {4, 0});
  host.TouchMove(0, {6, 1});
  host.Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, Engine::TouchPhase::Moved);
  // Moves within one frame add up: from (0, 0) over (4, 0) to (6, 1) gives (6, 1), not just the
  // last part (2, 1).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Engine::Vector2(6, 1));
  host.Frame();
  // A held finger without new input stays listed, and its delta must go back to zero instead of
  // repeating the last one.
  EXPECT_EQ(Input::GetTouch(0).phase, Engine::TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Engine::Vector2(0, 0));
}

}  // namespace
