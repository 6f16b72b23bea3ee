// What one step of the tween pool costs with many tweens playing (positions, scales, turns and
// values with an update callback each), and that stepping allocates nothing: every allocation
// of the program is counted and reported per step.
#include <benchmark/benchmark.h>

#include <vector>

#include "CountingAllocator.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Systems.h"
#include "engine/host/HeadlessHost.h"
#include "engine/tween/Tween.h"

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
  const long long before = DelvonTesting::Allocations();
  for (auto _ : state) {
    Engine::Systems::StepTweens(1.0f / 60.0f);
    benchmark::DoNotOptimize(sink);
  }
  const long long allocations = DelvonTesting::Allocations() - before;
  state.counters["tweens"] = static_cast<double>(Tweens::Count());
  state.counters["allocations_per_step"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * count);
  benchmark::DoNotOptimize(updates);
}
BENCHMARK(BM_StepTweens)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
