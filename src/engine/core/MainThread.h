#pragma once
// The one thread that owns the game, and the way other threads hand work back to it.
//
// Everything in the engine and the game (nodes, components, events, the random source) belongs
// to the main thread: the thread that started the app (Runtime::Start). Another thread never
// touches game state; it posts a routine with Post(), and the runtime runs posted routines on
// the main thread at one fixed point of every frame (after input, before physics), in the order
// they were posted. Post() may be called from any thread, also from the main thread itself
// (the routine then runs at the next drain, never inside Post()).
//
// In debug builds DELVON_ASSERT_MAIN_THREAD() checks the calling thread where game state is
// changed (components attached, nodes removed, events invoked).
#include <functional>

#include "engine/core/Assert.h"

namespace Engine {

struct MainThread {
  // Queues `work` for the main thread; safe from any thread.
  static void Post(std::function<void()> work);
  // Runs the routines posted so far (not those they post in turn: those wait for the next
  // drain); returns how many ran. Main thread only; the runtime calls it once a frame.
  static int Drain();
  // Routines posted and not yet run.
  static int Pending();

  // Whether the caller is the main thread. Before the first app start every thread counts.
  static bool IsCurrent();
  // Makes the calling thread the main thread (Runtime::Start does) and drops queued work.
  static void Bind();
};

}  // namespace Engine

#ifdef NDEBUG
#define DELVON_ASSERT_MAIN_THREAD() \
  do {                              \
  } while (false)
#else
#define DELVON_ASSERT_MAIN_THREAD() \
  DELVON_ASSERT(::Engine::MainThread::IsCurrent(), "game state is touched only on the main thread")
#endif
