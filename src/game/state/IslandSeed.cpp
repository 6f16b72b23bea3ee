#include "game/state/IslandSeed.h"

#include "engine/core/Hooks.h"
#include "engine/core/Random.h"
#include "engine/io/SaveStore.h"
#include "engine/io/WallClock.h"

namespace Delvon::GameData {
namespace {

// The finaliser of splitmix64: every input bit reaches every output bit.
constexpr std::uint64_t Spread(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

}  // namespace

std::uint32_t IslandSeed::FreshPlayerSeed() {
  const Engine::RandomState random = Engine::Random::GetState();
  const auto ticks = static_cast<std::uint64_t>(Engine::WallClock::Now());
  std::uint64_t z = Spread(ticks);
  z = Spread(z ^ ((static_cast<std::uint64_t>(random.x) << 32) | random.y));
  z = Spread(z ^ ((static_cast<std::uint64_t>(random.z) << 32) | random.w));
  return static_cast<std::uint32_t>(z >> 32);
}

IslandSeed::SaveData IslandSeed::data{};

void IslandSeed::RegisterHooks() {
  Engine::Hooks::AddStaticReset(&IslandSeed::ResetStaticState);
  Engine::Hooks::AddLoadTime(&IslandSeed::Initialize);
}

void IslandSeed::ResetStaticState() {
  data = SaveData{};
  onDisk = false;
  initialized = false;
}

void IslandSeed::Initialize() {
  if (initialized) return;
  CreatePersistentManagerNode<IslandSeed>(NodeName);
  // The fresh draw is the default: a missing file, a damaged one (moved aside by the load) and
  // one without the member all give it.
  const bool found = Engine::SaveStore::Exists(SaveKey);
  data = Engine::SaveStore::Load(SaveKey, SaveData{FreshPlayerSeed()});
  onDisk = found && Engine::SaveStore::Exists(SaveKey);
  initialized = true;
}

std::uint32_t IslandSeed::PlayerSeed() { return static_cast<std::uint32_t>(data.PlayerSeed); }

std::uint32_t IslandSeed::Mix(std::uint32_t playerSeed, std::uint32_t designSeed, int islandLevel) {
  // One golden-ratio step per island level, as splitmix64 counts: consecutive levels land far
  // apart before the spreading.
  const std::uint64_t key = (static_cast<std::uint64_t>(playerSeed) << 32) | designSeed;
  const std::uint64_t z =
      Spread(key + 0x9e3779b97f4a7c15ull * (static_cast<std::uint64_t>(static_cast<std::uint32_t>(islandLevel)) + 1));
  const auto seed = static_cast<std::uint32_t>(z >> 32) ^ static_cast<std::uint32_t>(z);
  return seed != 0 ? seed : 1;
}

void IslandSeed::SaveRecord() {
  // The value never changes within a run, so once it is on disk there is nothing to write.
  if (!initialized || onDisk) return;
  onDisk = Engine::SaveStore::Save(SaveKey, data);
}

}  // namespace Delvon::GameData
