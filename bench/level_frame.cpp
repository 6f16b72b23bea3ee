// Game-logic cost per frame of the real Level, autoplayed headless (no rendering): the median
// frame of a whole level, and the same with many more spots to show how it scales; and what
// filling the window's frame packet from that level costs on top.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/host/HeadlessHost.h"
#include "engine/io/WallClock.h"
#include "engine/render/FramePacketBuilder.h"
#include "game/digging/DiggingSpots.h"
#include "scenes/AutoplaySession.h"
#include "scenes/GameRegistration.h"
#include "scenes/LevelAssets.h"

namespace {

using Clock = std::chrono::steady_clock;
// Frames after the start of a level before it counts as steady play (pools filled, buffers grown).
constexpr int WarmUpFrames = 300;

struct LevelRun {
  std::vector<double> frames;   // each frame's game-logic time in microseconds
  std::vector<double> packets;  // each frame's packet fill in microseconds (when asked for)
  int spots = 0;                // spots placed at the start
  long long steadyAllocations = 0;  // allocations in the frames after the warm-up
  long long steadyPacketAllocations = 0;  // allocations filling their packets (HUD text and all)
  int steadyFrames = 0;
};

LevelRun PlayOneLevel(const Delvon::Scenes::LevelAsset& asset, int maxFrames, bool fillPackets = false) {
  Delvon::Scenes::LevelAssets::Set(asset);
  Delvon::RegisterGame();
  Engine::Random::InitState(1);
  Engine::WallClock::SetSource([] { return *Engine::WallClock::ParseIso("2026-06-01T10:00:00"); });
  const auto folder = std::filesystem::temp_directory_path() / "delvon-bench-level";
  std::filesystem::remove_all(folder);
  LevelRun run;
  {
    Engine::LogCapture quiet;
    Engine::HeadlessHost host({.dataFolder = folder});
    host.Start();
    Delvon::Scenes::AutoplaySession session;
    session.Attach();
    run.spots = Delvon::Digging::DiggingSpots::GetDiggingSpotCount();
    Engine::FramePacketBuilder builder;
    Engine::FramePacket packet;
    for (int i = 0; i < maxFrames; ++i) {
      session.BeforeFrame();
      const long long allocationsBefore = DelvonTesting::Allocations();
      const auto begin = Clock::now();
      host.Frame();
      const auto end = Clock::now();
      if (i >= WarmUpFrames) {
        run.steadyAllocations += DelvonTesting::Allocations() - allocationsBefore;
        ++run.steadyFrames;
      }
      run.frames.push_back(std::chrono::duration<double, std::micro>(end - begin).count());
      if (fillPackets) {
        const long long packetAllocationsBefore = DelvonTesting::Allocations();
        builder.Build(packet, 1280, 720, static_cast<float>(i) / 60.0f);
        if (i >= WarmUpFrames) run.steadyPacketAllocations += DelvonTesting::Allocations() - packetAllocationsBefore;
        run.packets.push_back(std::chrono::duration<double, std::micro>(Clock::now() - end).count());
      }
      if (session.AfterFrame()) break;
    }
    host.Quit();
  }
  std::filesystem::remove_all(folder);
  return run;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

void Report(benchmark::State& state, const LevelRun& run) {
  state.counters["median_us_per_frame"] = Median(run.frames);
  state.counters["frames"] = static_cast<double>(run.frames.size());
  state.counters["spots"] = run.spots;
  if (run.steadyFrames > 0)
    state.counters["allocs_per_steady_frame"] =
        static_cast<double>(run.steadyAllocations) / static_cast<double>(run.steadyFrames);
  if (!run.packets.empty()) {
    state.counters["median_us_per_packet"] = Median(run.packets);
    state.counters["allocs_per_steady_packet"] =
        static_cast<double>(run.steadyPacketAllocations) / static_cast<double>(std::max(run.steadyFrames, 1));
  }
}

void BM_LevelFrame(benchmark::State& state) {
  std::string error;
  Delvon::Scenes::LevelAssets::Load(&error);
  const Delvon::Scenes::LevelAsset asset = Delvon::Scenes::LevelAssets::Current();
  LevelRun run;
  for (auto _ : state) run = PlayOneLevel(asset, 60 * 120);
  Report(state, run);
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same level with the frame packet filled after every frame, as the window does.
void BM_LevelFramePacket(benchmark::State& state) {
  std::string error;
  Delvon::Scenes::LevelAssets::Load(&error);
  const Delvon::Scenes::LevelAsset asset = Delvon::Scenes::LevelAssets::Current();
  LevelRun run;
  for (auto _ : state) run = PlayOneLevel(asset, 60 * 120, true);
  Report(state, run);
}
BENCHMARK(BM_LevelFramePacket)->Unit(benchmark::kMillisecond)->Iterations(3);

// Many spots: a denser spacing over a larger island, a fixed stretch of frames.
void BM_LevelFrameWithSpots(benchmark::State& state) {
  std::string error;
  Delvon::Scenes::LevelAssets::Load(&error);
  Delvon::Scenes::LevelAsset asset = Delvon::Scenes::LevelAssets::Current();
  const int spots = static_cast<int>(state.range(0));
  asset.Spots.MaxSpots = spots;
  asset.Island.Width = asset.Island.Height = 64;  // room for the spots; the tiles cost nothing per frame
  asset.Spots.Spacing = spots > 2000 ? 0.45f : 1.5f;
  LevelRun run;
  for (auto _ : state) run = PlayOneLevel(asset, 600);
  Report(state, run);
}
BENCHMARK(BM_LevelFrameWithSpots)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
