// libFuzzer: any bytes as a saved record file. Each of the game's records is loaded from them
// through the save store (a scratch data folder) and straight through the JSON facility.
// Loading never crashes or throws, and a record that loaded reads back from its own text as the
// same record.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzFolder.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Json.h"
#include "engine/io/SaveStore.h"
#include "game/state/DiggingLevelProgress.h"
#include "game/state/EnergyLevel.h"
#include "game/state/IslandSeed.h"
#include "game/state/IslandStage.h"
#include "game/state/OfflineReward.h"
#include "game/state/PlayerTreasure.h"

namespace {

template <Engine::Record T>
void ReadsBackTheSame(const T& record) {
  const std::string text = Engine::Json::ToJson(record, true);
  T again{};
  if (!Engine::Json::FromJsonOverwrite(text, again)) DelvonFuzz::Broken("a loaded record does not read back");
  if (Engine::Json::ToJson(again, true) != text) DelvonFuzz::Broken("a loaded record reads back changed");
}

template <Engine::Record T>
void Load(const char* key, std::string_view text) {
  DelvonFuzz::WriteFile(Engine::SaveStore::PathFor(key), text);
  ReadsBackTheSame(Engine::SaveStore::Load(key, T{}));
  T direct{};
  if (Engine::Json::FromJsonOverwrite(text, direct)) ReadsBackTheSame(direct);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    Engine::DataFolder::Set(DelvonFuzz::ScratchFolder());
    return true;
  }();
  (void)ready;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Load<Delvon::GameData::PlayerTreasure::TreasureData>(Delvon::GameData::PlayerTreasure::SaveKey, text);
  Load<EnergyLevel::SaveData>(EnergyLevel::SaveKey, text);
  Load<Delvon::Digging::DiggingLevelProgress::SaveData>(Delvon::Digging::DiggingLevelProgress::SaveKey, text);
  Load<OfflineReward::SaveData>(OfflineReward::SaveKey, text);
  Load<IslandStage::SaveData>(IslandStage::SaveKey, text);
  Load<Delvon::GameData::IslandSeed::SaveData>(Delvon::GameData::IslandSeed::SaveKey, text);
  DelvonFuzz::EmptyScratchFolder();
  return 0;
}
