/*
 * Hands work from any thread to the main thread through two vectors. Post() appends to one under
 * the lock; Drain() swaps in the other and runs the batch unlocked. Bind() names the owning thread
 * that IsCurrent() compares against.
 */
#include "engine/core/MainThread.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace Engine {
namespace {

struct Queue {
  std::mutex mutex;
  std::vector<std::function<void()>> posted;
  std::vector<std::function<void()>> running;  // swapped in at a drain, kept for its memory
  std::atomic<bool> bound{false};
  std::thread::id owner;
};

Queue& State() {
  static Queue* queue = new Queue();  // never destroyed: worker threads may still post at exit
  return *queue;
}

}  // namespace

void MainThread::Post(std::function<void()> work) {
  if (!work) return;
  Queue& q = State();
  const std::lock_guard lock(q.mutex);
  q.posted.push_back(std::move(work));
}

int MainThread::Drain() {
  DELVON_ASSERT_MAIN_THREAD();
  Queue& q = State();
  {
    const std::lock_guard lock(q.mutex);
    if (q.posted.empty()) return 0;
    // The lock covers only the swap, so a routine may call Post() without deadlock; its work lands
    // in the other vector.
    q.running.swap(q.posted);
  }
  const int count = static_cast<int>(q.running.size());
  for (auto& work : q.running) work();
  q.running.clear();
  return count;
}

int MainThread::Pending() {
  Queue& q = State();
  const std::lock_guard lock(q.mutex);
  return static_cast<int>(q.posted.size());
}

bool MainThread::IsCurrent() {
  const Queue& q = State();
  return !q.bound.load(std::memory_order_acquire) || q.owner == std::this_thread::get_id();
}

void MainThread::Bind() {
  Queue& q = State();
  const std::lock_guard lock(q.mutex);
  q.posted.clear();
  q.owner = std::this_thread::get_id();
  // On the first bind, release pairs with the acquire in IsCurrent(): a thread that sees bound set
  // also sees the owner written before it.
  q.bound.store(true, std::memory_order_release);
}

}  // namespace Engine
