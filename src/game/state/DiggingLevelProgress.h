#pragma once
// The digging-power manager: the digging power bought as upgrades on the end screen (+5 per
// upgrade, each 150 coins dearer than the last) and the island level (islands completed), kept
// by a persistent manager and saved under "DiggingLevelSave".
//
// All state is static. The record is saved when the app loses focus, is paused, quits, and when
// the component is removed (app shutdown), so closing the window keeps the upgrades and islands.
#include <tuple>

#include "engine/io/Json.h"
#include "game/state/PersistentManager.h"
#include "game/state/SaveMoments.h"

namespace Delvon::Digging {

class DiggingLevelProgress : public SavedManagerComponent<DiggingLevelProgress> {
 public:
  // The most power there is (far beyond what any number of upgrades reaches in float steps).
  static constexpr float MaxPower = 1e9f;

  // The saved record. A value outside its range is damage (the file is moved aside, defaults in
  // use): play starts the power at 1 and only raises it, and never makes a count negative.
  struct SaveData {
    int Level = 0;             // island level: islands completed; 0 .. largest int
    float Power = 1;           // depth units dug per second of digging; 1 .. MaxPower
    int PowerLevel = 0;        // power upgrades bought; 0 .. largest int
    int PowerLevelCost = 150;  // coin price of the next power upgrade; 0 .. largest int

    static constexpr auto Fields() {
      return std::make_tuple(Engine::Field("Level", &SaveData::Level).AtLeast(0),
                             Engine::Field("Power", &SaveData::Power).Within(1, MaxPower),
                             Engine::Field("PowerLevel", &SaveData::PowerLevel).AtLeast(0),
                             Engine::Field("PowerLevelCost", &SaveData::PowerLevelCost).AtLeast(0));
    }
  };

  static constexpr const char* SaveKey = "DiggingLevelSave";
  static constexpr const char* NodeName = "Player Treasure";

  // Registers the static reset and `Initialize()` with the app's start-up hooks.
  static void RegisterHooks();
  // Once per run: creates the persistent node and loads the record. Later calls do nothing.
  static void Initialize();

  static float CurrentDiggingPower();
  static int GetDiggingPowerLevel();
  static int GetDiggingPowerLevelUpCost();
  // Power +5, price +150, one more upgrade. Takes no coins: the buyer spends the price first.
  // The power stops at MaxPower, the price and the count at the largest int.
  static void UpgradeDiggingPower();
  static int CurrentDiggingLevel();
  // The island level rises by one (a level's last spot was dug out), up to the largest int.
  static void NextDiggingLevel();

 private:
  friend class SavedManagerComponent<DiggingLevelProgress>;
  friend void Delvon::GameData::SaveProgress();
  static void SaveRecord();
  static void ResetStaticState();

  static constexpr float powerPerUpgrade = 5;
  static constexpr int powerCostIncrease = 150;

  static SaveData data;  // always holds a record: the defaults until a load replaces them
  static inline bool initialized = false;
};

}  // namespace Delvon::Digging
