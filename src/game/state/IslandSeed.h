#pragma once
// The player's islands: one number drawn at the player's first start and kept under
// "IslandSeedSave", from which every island gets a seed of its own (Mix). So each island
// level has its own outline, trees and rocks, the same island each time it is played again,
// and another player's islands differ from this player's.
//
// All state is static. `Initialize()` (load-time hook) creates the hidden "Island Seed" node
// with this component and loads the record; a missing or damaged record gets a fresh draw. The
// draw reads the game's random state and the wall clock without drawing from the random source,
// so everything else a seeded run does stays as it was, and players started with the same seed
// at other times get other islands. The record is written at the moments the other records are
// (focus loss, pause, quit, shutdown, GameData::SaveProgress) until it is on disk once; its
// value never changes after that.
#include <cstdint>
#include <tuple>

#include "engine/io/Json.h"
#include "game/state/PersistentManager.h"
#include "game/state/SaveMoments.h"

namespace Delvon::GameData {

class IslandSeed : public SavedManagerComponent<IslandSeed> {
 public:
  static constexpr std::int64_t MaxPlayerSeed = 4294967295;  // a 32-bit unsigned value

  // The saved record. A value outside its range is damage (the file is moved aside and a new
  // value drawn).
  struct SaveData {
    std::int64_t PlayerSeed = 0;  // 0 .. MaxPlayerSeed

    static constexpr auto Fields() {
      return std::make_tuple(Engine::Field("PlayerSeed", &SaveData::PlayerSeed).Within(0, MaxPlayerSeed));
    }
  };

  static constexpr const char* SaveKey = "IslandSeedSave";
  static constexpr const char* NodeName = "Island Seed";

  // Registers the static reset and `Initialize()` with the app's start-up hooks.
  static void RegisterHooks();
  // Once per run: creates the persistent node and loads the record, or draws a new value when
  // there is none (or it is damaged). Later calls do nothing.
  static void Initialize();

  static std::uint32_t PlayerSeed();
  // The value a first start would draw now: a spread of the wall clock's ticks and the game's
  // random state (read, not drawn from).
  static std::uint32_t FreshPlayerSeed();
  // The seed of the island played at `islandLevel` (islands cleared) by the player whose value
  // is `playerSeed`, with the level asset's `designSeed`: a well-spread 32-bit seed, never 0
  // (the island generator's random state would stay at 0 for ever). Neighbouring island levels
  // give unrelated seeds.
  static std::uint32_t Mix(std::uint32_t playerSeed, std::uint32_t designSeed, int islandLevel);

 private:
  friend class SavedManagerComponent<IslandSeed>;
  friend void Delvon::GameData::SaveProgress();
  static void SaveRecord();
  static void ResetStaticState();

  static SaveData data;
  static inline bool onDisk = false;  // the record in memory is the one in the file
  static inline bool initialized = false;
};

}  // namespace Delvon::GameData
