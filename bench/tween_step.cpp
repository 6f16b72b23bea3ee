// What one step of the tween pool costs with many tweens playing (positions, scales, turns and
// values with an update callback each), and that stepping allocates nothing: every allocation
// of the program is counted and reported per step.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Systems.h"
#include "engine/host/HeadlessHost.h"
#include "engine/tween/Tween.h"

namespace {

std::atomic<long long> allocationCount{0};

// Out of line: inlined into a replaced operator delete, GCC would take the free of memory from
// the replaced operator new for a mismatched pair.
[[gnu::noinline]] void* Take(std::size_t size) { return std::malloc(size == 0 ? 1 : size); }
[[gnu::noinline]] void Give(void* p) noexcept { std::free(p); }

}  // namespace

void* operator new(std::size_t size) {
  allocationCount.fetch_add(1, std::memory_order_relaxed);
  if (void* p = Take(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  allocationCount.fetch_add(1, std::memory_order_relaxed);
  return Take(size);
}
void operator delete(void* p) noexcept { Give(p); }
void operator delete(void* p, std::size_t) noexcept { Give(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Give(p); }

namespace {

using Engine::Node;
using Engine::Vector3;
namespace Tweens = Engine::Tweens;

void BM_StepTweens(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Engine::SceneManager::Register(0, "Tweens", [](Engine::Scene&) {});
  Engine::HeadlessHost host;
  host.Start();
  auto* owner = Node::Create("Owner")->AddComponent<Engine::Component>();
  float sink = 0;
  int updates = 0;
  // Long enough that none ends while the benchmark runs: the pool stays in steady play.
  const float duration = 1e9f;
  for (int i = 0; i < count; ++i) {
    Node* node = Node::Create("Target");
    const float f = static_cast<float>(i);
    switch (i % 4) {
      case 0: Tweens::MoveTo(*node, {f, 1, -f}, duration); break;
      case 1: Tweens::ScaleTo(*node, {2, 2, 2}, duration).SetEase(Engine::Ease::OutBounce); break;
      case 2: Tweens::RotateLocalEulerTo(*node, {0, f, 0}, duration).SetEase(Engine::Ease::InOutSine); break;
      case 3:
        Tweens::FloatTo(*owner, 0, f, duration, [&sink](float v) { sink += v; }).OnUpdate([&updates] { ++updates; });
        break;
    }
  }
  Engine::Systems::StepTweens(1.0f / 60.0f);  // warm up
  const long long before = allocationCount.load();
  for (auto _ : state) {
    Engine::Systems::StepTweens(1.0f / 60.0f);
    benchmark::DoNotOptimize(sink);
  }
  const long long allocations = allocationCount.load() - before;
  state.counters["tweens"] = static_cast<double>(Tweens::Count());
  state.counters["allocations_per_step"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * count);
  benchmark::DoNotOptimize(updates);
}
BENCHMARK(BM_StepTweens)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
