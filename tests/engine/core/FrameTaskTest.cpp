// Frame-task timing: first step inside StartTask, waits, time scale, nesting and stopping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/host/HeadlessHost.h"

namespace {

using Engine::FrameTask;
using Engine::Node;

// Shared by the coroutines and the tests as a record of execution order. It outlives each test, so
// SetUp clears it.
std::vector<std::string> steps;

class Worker : public Engine::Component {
 public:
  // Each `co_await` hands control back to the scheduler, so the three entries are spread over
  // StartTask and the two frames after it.
  FrameTask Frames() {
    steps.push_back("first");
    co_await Engine::NextFrame{};
    steps.push_back("second");
    co_await Engine::NextFrame{};
    steps.push_back("third");
  }
  FrameTask Wait(float seconds) {
    co_await Engine::WaitSeconds{seconds};
    steps.push_back("waited");
  }
  FrameTask WaitReal(float seconds) {
    co_await Engine::WaitSecondsRealtime{seconds};
    steps.push_back("waited real");
  }
  FrameTask Inner() {
    steps.push_back("inner start");
    co_await Engine::NextFrame{};
    steps.push_back("inner end");
  }
  // Awaiting Inner runs its first step immediately; when Inner finishes, Outer goes on in that
  // same frame without waiting for another.
  FrameTask Outer() {
    steps.push_back("outer start");
    co_await Inner();
    steps.push_back("outer end");
  }
  FrameTask Forever() {
    // The guard lives in the coroutine frame and the loop never ends, so "destroyed" is logged
    // only when the scheduler destroys the suspended task. The tests use it to see when that
    // happens.
    struct Guard {
      ~Guard() { steps.push_back("destroyed"); }
    } guard;
    while (true) co_await Engine::NextFrame{};
  }
  FrameTask StopsItself() {
    // Stopping all tasks from inside one must not cut off the step in progress: it runs on to its
    // next `co_await` and is simply not resumed from there.
    StopAllTasks();
    steps.push_back("after stop");
    co_await Engine::NextFrame{};
    steps.push_back("never");
  }
};

class FrameTasks : public ::testing::Test {
 protected:
  void SetUp() override {
    steps.clear();
    // The scene has to be registered before Start, since it is this callback that creates the
    // Worker node looked up below.
    Engine::SceneManager::Register(0, "Tasks", [](Engine::Scene&) { Node::Create("Worker")->AddComponent<Worker>(); });
    ASSERT_TRUE(host.Start());
    worker = Engine::SceneManager::ActiveScene().FindRoot("Worker")->GetComponent<Worker>();
  }
  Engine::HeadlessHost host;
  Worker* worker = nullptr;
};

TEST_F(FrameTasks, FirstStepRunsInsideStartTaskThenOneStepPerFrame) {
  Engine::TaskId id = worker->StartTask(worker->Frames());
  EXPECT_EQ(steps, (std::vector<std::string>{"first"}));
  EXPECT_TRUE(worker->IsTaskRunning(id));
  host.Frame();
  EXPECT_EQ(steps, (std::vector<std::string>{"first", "second"}));
  host.Frame();
  EXPECT_EQ(steps.back(), "third");
  EXPECT_FALSE(worker->IsTaskRunning(id));
}

TEST_F(FrameTasks, WaitSecondsFollowsGameTimeAndFreezesAtTimeScaleZero) {
  worker->StartTask(worker->Wait(0.5f));
  worker->StartTask(worker->WaitReal(0.5f));
  // At scale 0 game time stands still, so one second of frames finishes only the realtime wait.
  // The game-time wait still has its full 0.5 s to go afterwards.
  Engine::Time::SetTimeScale(0);
  host.RunFor(1.0f);
  EXPECT_EQ(steps, (std::vector<std::string>{"waited real"}));
  Engine::Time::SetTimeScale(1);
  host.Frames(29);
  EXPECT_EQ(steps.size(), 1u) << "29 frames of 1/60 s are short of 0.5 s";
  // The 30th frame brings game time to 30/60 = 0.5 s, which ends the wait.
  host.Frame();
  EXPECT_EQ(steps.back(), "waited");
}

TEST_F(FrameTasks, ZeroWaitStillEndsInALaterFrame) {
  worker->StartTask(worker->Wait(0));
  // A zero wait still suspends, so nothing is logged before StartTask returns.
  EXPECT_TRUE(steps.empty());
  host.Frame();
  EXPECT_EQ(steps, (std::vector<std::string>{"waited"}));
}

TEST_F(FrameTasks, WaitUntilChecksOncePerFrame) {
  int checks = 0;
  bool ready = false;
  worker->StartTask([&]() -> FrameTask {
    co_await Engine::WaitUntil{[&] {
      ++checks;
      return ready;
    }};
    steps.push_back("ready");
  }());
  host.Frames(3);
  // Three frames give three checks, so the predicate is not evaluated inside StartTask as well.
  EXPECT_EQ(checks, 3);
  ready = true;
  host.Frame();
  EXPECT_EQ(steps, (std::vector<std::string>{"ready"}));
}

TEST_F(FrameTasks, NestedTaskRunsAtOnceAndResumesItsCaller) {
  worker->StartTask(worker->Outer());
  EXPECT_EQ(steps, (std::vector<std::string>{"outer start", "inner start"}));
  host.Frame();
  EXPECT_EQ(steps, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

TEST_F(FrameTasks, StoppedWhenDisabledRemovedOrAsked) {
  worker->StartTask(worker->Forever());
  worker->SetEnabled(false);
  // No frame has run since the task was disabled, so the coroutine is destroyed inside SetEnabled
  // itself.
  EXPECT_EQ(steps, (std::vector<std::string>{"destroyed"}));
  // A disabled component cannot start tasks, so it is enabled again for the next case.
  worker->SetEnabled(true);

  steps.clear();
  Engine::TaskId id = worker->StartTask(worker->Forever());
  worker->StopTask(id);
  EXPECT_EQ(steps, (std::vector<std::string>{"destroyed"}));

  steps.clear();
  worker->StartTask(worker->StopsItself());
  host.Frames(2);
  EXPECT_EQ(steps, (std::vector<std::string>{"after stop"}));

  steps.clear();
  worker->StartTask(worker->Forever());
  worker->GetNode().Remove();
  // Node removal takes effect at the end of the frame, so unlike the cases of disabling and
  // stopping by id, this one needs a frame before the task is gone.
  host.Frame();
  EXPECT_EQ(steps, (std::vector<std::string>{"destroyed"}));
  EXPECT_EQ(Engine::TaskScheduler::Count(), 0u);
}

TEST_F(FrameTasks, DisablingFindsTheTasksLeftWhicheverWayTheOthersEnded) {
  // The scheduler skips owners it counts no task for; tasks that ended every which way must
  // leave that count right, or the task left below would outlive its owner.
  worker->StartTask(worker->Wait(0));                         // ends in the next frame
  worker->StopTask(worker->StartTask(worker->Forever()));     // stopped by id
  worker->StartTask([]() -> FrameTask { co_return; }());      // ends in its first step
  worker->StartTask(worker->Outer());                         // nested, ends in the next frame
  worker->StartTask(worker->StopsItself());                   // stops all, itself included
  host.Frames(2);
  EXPECT_EQ(Engine::TaskScheduler::Count(), 0u);
  // The Forever task stopped by id has already logged "destroyed"; without this clear the check
  // below could not tell the two apart.
  steps.clear();
  worker->StartTask(worker->Forever());
  worker->SetEnabled(false);
  EXPECT_EQ(steps, (std::vector<std::string>{"destroyed"}));
  EXPECT_EQ(Engine::TaskScheduler::Count(), 0u);
}

TEST_F(FrameTasks, DisabledComponentsCannotStartTasks) {
  worker->SetEnabled(false);
  // 0 is the id handed back for a refused task. The coroutine object is still created by the call
  // to Frames, but its body does not start until the scheduler steps it, so "first" is not logged.
  EXPECT_EQ(worker->StartTask(worker->Frames()), 0u);
  EXPECT_TRUE(steps.empty());
}

}  // namespace
