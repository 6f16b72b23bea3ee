// Work handed to the main thread: posts from many threads arrive once each, in order per thread,
// at the frame's drain point; background executors run work away from the game; and game state
// touched from another thread is caught in debug builds.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Event.h"
#include "engine/core/Executor.h"
#include "engine/core/MainThread.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/host/HeadlessHost.h"

namespace {

using Engine::Executors;
using Engine::MainThread;

class MainThreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::SceneManager::Register(0, "Empty", [](Engine::Scene&) {});
    ASSERT_TRUE(host.Start());
  }
  void TearDown() override { Executors::Install(nullptr); }

  Engine::HeadlessHost host;
};

TEST_F(MainThreadTest, PostsFromManyThreadsRunOnceEachOnTheMainThreadInTheirOrder) {
  constexpr int Threads = 8, PerThread = 2000;
  std::vector<std::vector<int>> seen(Threads);  // touched only on the main thread
  std::atomic<int> wrongThread{0};
  const std::thread::id main = std::this_thread::get_id();
  std::vector<std::thread> threads;
  for (int t = 0; t < Threads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < PerThread; ++i)
        MainThread::Post([&, t, i] {
          if (std::this_thread::get_id() != main) ++wrongThread;
          seen[t].push_back(i);
        });
    });
  // The main thread drains while the others are still posting.
  int ran = 0;
  while (ran < Threads * PerThread) {
    host.Frame();
    ran = 0;
    for (const auto& s : seen) ran += static_cast<int>(s.size());
    if (ran < Threads * PerThread) std::this_thread::yield();
  }
  for (auto& thread : threads) thread.join();
  host.Frame();
  EXPECT_EQ(wrongThread.load(), 0);
  for (int t = 0; t < Threads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<size_t>(PerThread)) << t;
    for (int i = 0; i < PerThread; ++i) ASSERT_EQ(seen[t][static_cast<size_t>(i)], i) << t;
  }
  EXPECT_EQ(MainThread::Pending(), 0);
}

TEST_F(MainThreadTest, WorkPostedWhileDrainingWaitsForTheNextFrame) {
  std::vector<std::string> order;
  MainThread::Post([&] {
    order.push_back("first");
    MainThread::Post([&] { order.push_back("posted by first"); });
  });
  EXPECT_TRUE(order.empty()) << "a post never runs inside Post";
  host.Frame();
  EXPECT_EQ(order, std::vector<std::string>{"first"});
  EXPECT_EQ(MainThread::Pending(), 1);
  host.Frame();
  EXPECT_EQ(order, (std::vector<std::string>{"first", "posted by first"}));
}

TEST_F(MainThreadTest, SteppedWorkRunsAtTheNextFrameAndItsAnswerInThatSameFrame) {
  // The default executor: a job given in one frame runs at the next frame's step, and what it
  // posts back is drained right after, before any component updates.
  int answer = 0;
  Executors::Background().Run([&] { MainThread::Post([&] { answer = 42; }); });
  EXPECT_EQ(answer, 0);
  host.Frame();
  EXPECT_EQ(answer, 42);
}

TEST_F(MainThreadTest, AThreadExecutorWorksOffTheMainThreadAndAnswersThroughIt) {
  Executors::Install(std::make_unique<Engine::ThreadExecutor>());
  const std::thread::id main = std::this_thread::get_id();
  std::atomic<bool> offMain{false};
  std::vector<int> answers;  // main thread only
  for (int i = 0; i < 50; ++i)
    Executors::Background().Run([&, i] {
      if (std::this_thread::get_id() != main) offMain = true;
      MainThread::Post([&, i] { answers.push_back(i); });
    });
  // Installing the stepped executor again waits for the worker's jobs.
  Executors::Install(nullptr);
  host.Frame();
  EXPECT_TRUE(offMain.load());
  ASSERT_EQ(answers.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(answers[static_cast<size_t>(i)], i);
}

#ifndef NDEBUG
TEST_F(MainThreadTest, GameStateTouchedFromAnotherThreadIsCaught) {
  std::vector<std::string> failures;
  Engine::AssertHandler old = Engine::SetAssertHandler(
      [&](std::string_view, std::string_view message, std::string_view, int) { failures.emplace_back(message); });
  Engine::Event<> event;
  int calls = 0;
  auto subscription = event.Subscribe([&] { ++calls; });
  Engine::Node* node = Engine::Node::Create("Node");
  std::thread other([&] {
    event.Invoke();
    node->Remove();
  });
  other.join();
  Engine::SetAssertHandler(old);
  ASSERT_EQ(failures.size(), 2u);
  EXPECT_EQ(failures[0], "game state is touched only on the main thread");
  // The same calls on the main thread are fine.
  event.Invoke();
  EXPECT_EQ(calls, 2);
}
#endif

}  // namespace
