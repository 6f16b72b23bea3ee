#pragma once
// The coin wallet: the coins the player can spend and the lifetime total of every coin earned,
// kept for the whole run by a persistent manager and saved under "CoinsSave".
//
// All state is static. `Initialize()` (load-time hook) creates the hidden "Player Treasure" node
// with this component, loads the saved record if there is one and announces the count. The
// record is saved when the app loses focus, is paused, quits, and when the component is removed
// (app shutdown). Counts saturate at the largest int instead of wrapping.
#include <tuple>

#include "engine/core/Event.h"
#include "engine/io/Json.h"
#include "game/state/PersistentManager.h"
#include "game/state/SaveMoments.h"

namespace Delvon::GameData {

class PlayerTreasure : public SavedManagerComponent<PlayerTreasure> {
 public:
  // The saved record; a fresh one holds no coins. A saved count below 0 is damage (the file is
  // moved aside and the wallet starts empty): no play makes a count negative.
  struct TreasureData {
    int CoinCount = 0;          // coins the player can spend; 0 .. largest int
    int LifetimeCoinCount = 0;  // coins ever earned; only additions raise it; 0 .. largest int

    static constexpr auto Fields() {
      return std::make_tuple(Engine::Field("CoinCount", &TreasureData::CoinCount).AtLeast(0),
                             Engine::Field("LifetimeCoinCount", &TreasureData::LifetimeCoinCount).AtLeast(0));
    }
  };

  static constexpr const char* SaveKey = "CoinsSave";
  static constexpr const char* NodeName = "Player Treasure";

  // Fires with the new `CoinCount` after every change (and once after the load at start).
  static inline Engine::Event<int> coinCountChanged;

  // Registers the static reset and `Initialize()` with the app's start-up hooks.
  static void RegisterHooks();
  // Once per run: creates the persistent node, loads the record, announces the count. Later
  // calls do nothing.
  static void Initialize();

  static int GetCoinCount();
  static int GetLifetimeCoinCount();
  // Adds one coin to both counts, then announces.
  static void AddCoin();
  // Adds `amount` to both counts (lifetime first), then announces. A negative amount is the
  // caller's business; both counts stay within the int range.
  static void AddCoins(int amount);
  // Spends `amount` when the balance covers it: lowers `CoinCount` only, announces and returns
  // true. Otherwise changes and announces nothing and returns false.
  static bool SubstractCoins(int amount);

 private:
  friend class SavedManagerComponent<PlayerTreasure>;
  friend void Delvon::GameData::SaveProgress();
  static void CoinCountRefreshed();
  static void SaveRecord();
  static void ResetStaticState();

  static TreasureData treasureData;  // always holds a record: the defaults until a load replaces them
  static inline bool initialized = false;
};

}  // namespace Delvon::GameData
