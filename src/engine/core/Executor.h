#pragma once
// Where background work runs: the stand-ins of third-party SDKs (an ad network's loads, an
// analytics service's checks) run their slow parts here and hand results back to the game with
// MainThread::Post, as real SDKs call back on threads of their own.
//
// Two kinds: ThreadExecutor runs work on a worker thread of its own (the desktop window);
// SteppedExecutor queues it and runs it when the runtime steps it, once a frame right before the
// main thread's drain, so headless runs, tests and the browser build stay repeatable. The stepped
// one is in use until a host installs another.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

class Executor {
 public:
  virtual ~Executor() = default;
  // Runs `work` away from the game: it must not touch game state, only post back.
  virtual void Run(std::function<void()> work) = 0;
  // One step of the frame (the runtime calls it once a frame, on the main thread).
  virtual void Step() {}
};

// Work queued before a step runs in that step, in order; work queued while it runs waits for
// the next step.
class SteppedExecutor final : public Executor {
 public:
  void Run(std::function<void()> work) override;
  void Step() override;
  size_t Queued() const;

 private:
  mutable std::mutex mutex;
  std::vector<std::function<void()>> queued;
  std::vector<std::function<void()>> stepping;
};

// One worker thread running work in the order it was given; destruction waits for the work
// given so far, then joins.
class ThreadExecutor final : public Executor {
 public:
  ThreadExecutor();
  ~ThreadExecutor() override;
  ThreadExecutor(const ThreadExecutor&) = delete;
  ThreadExecutor& operator=(const ThreadExecutor&) = delete;

  void Run(std::function<void()> work) override;

 private:
  void Loop();

  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::function<void()>> queue;
  bool stopping = false;
  std::thread worker;
};

struct Executors {
  // The executor background work goes to.
  static Executor& Background();
  // Replaces it (null: a fresh SteppedExecutor); the old one is destroyed, so a thread
  // executor finishes its work first.
  static void Install(std::unique_ptr<Executor> executor);
};

}  // namespace Engine
