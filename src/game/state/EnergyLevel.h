#pragma once
// The energy manager: the energy the player spends digging and idling, the energy upgrades
// bought on the end screen (each raises the maximum by 100) and the price of the next one, kept
// by a persistent manager and saved under "EnergyLevelSave".
//
// All state is static. Energy is full at every app start whatever was saved, when the component
// is created, and after every scene unload (each level starts full). `OutOfEnergy` fires on
// every change that leaves the energy at 0 or less, not only the first; `EnergyRestored` fires
// when a change lifts it from 0 or less above 0 again. The record is saved when the app loses
// focus, is paused, quits, and when the component is removed (app shutdown).
#include <tuple>

#include "engine/core/Event.h"
#include "engine/io/Json.h"
#include "game/state/PersistentManager.h"
#include "game/state/SaveMoments.h"

class EnergyLevel : public Delvon::SavedManagerComponent<EnergyLevel> {
 public:
  // The saved record. The saved energy is only a trace: it is refilled at start, so any finite
  // float is taken (none is used). A level or price below 0 is damage (the file is moved aside,
  // defaults in use): no play makes one negative.
  struct SaveData {
    float Energy = 150;         // any finite float; refilled at start
    int EnergyLevel = 0;        // upgrades bought; 0 .. largest int
    int EnergyLevelCost = 150;  // coin price of the next upgrade; 0 .. largest int

    static constexpr auto Fields() {
      return std::make_tuple(Engine::Field("Energy", &SaveData::Energy),
                             Engine::Field("EnergyLevel", &SaveData::EnergyLevel).AtLeast(0),
                             Engine::Field("EnergyLevelCost", &SaveData::EnergyLevelCost).AtLeast(0));
    }
  };

  static constexpr const char* SaveKey = "EnergyLevelSave";
  static constexpr const char* NodeName = "Player Treasure";

  // Fires whenever the energy is set to 0 or less.
  static inline Engine::Event<> OutOfEnergy;
  // Fires when a change lifts the energy from 0 or less above 0 (an upgrade refills it), so a
  // collapsed character can get up again.
  static inline Engine::Event<> EnergyRestored;

  // Registers the static reset and `Initialize()` with the app's start-up hooks.
  static void RegisterHooks();
  // Once per run: creates the persistent node, loads the record, fills the energy. Later calls
  // do nothing.
  static void Initialize();

  // 200 + 100 per upgrade bought.
  static float MaxEnergy();
  static float CurrentEnergy();
  static int CurrentEnergyLevel();
  static int EnergyLevelCost();
  // Adds `reduction` (callers pass a negative amount); the energy never goes below 0.
  static void ConsumeEnergy(float reduction);
  // Adds `percentage` of the maximum, floored at 0 but not capped: energy can exceed the maximum.
  static void ChangeEnergyByPercentage(float percentage);
  static void FillEnergy();
  // One more upgrade, energy refilled to the new maximum, price raised by 150. Takes no coins:
  // the buyer spends the price first. Level and price stop at the largest int.
  static void UpgradeEnergy();

  void OnCreated() override;
  void OnStart() override;
  void OnRemoved() override;

 private:
  friend class Delvon::SavedManagerComponent<EnergyLevel>;
  friend void Delvon::GameData::SaveProgress();
  static void SetEnergy(float value);
  static void SaveRecord();
  static void ResetStaticState();

  static constexpr float startingEnergy = 200;
  static constexpr float energyPerLevel = 100;
  static constexpr int levelCostIncrease = 150;

  static SaveData data;  // always holds a record: the defaults until a load replaces them
  static inline bool initialized = false;

  Engine::Subscription sceneUnloaded;
};
