#pragma once
// The offline reward: coins that accrue with wall-clock time since the last claim, at a rate
// raised by upgrade levels bought on the end screen, kept by a persistent manager and saved
// under "OfflineRewardSave".
//
// All state is static. Time counts from the first start (when `PreviousClaimTime` is still 0 it
// is set to now) or from the last claim, whether or not the app runs; only a claim resets it.
// A claim time is kept inside the calendar (a clock beyond 9999-12-31 counts as its last tick),
// so the record the manager saves is always one it loads again.
// A clock that went back since the last claim accrues nothing, and a claim then keeps the claim
// time, so moving the clock back and forth neither pays nor loses hours. There is no cap on the
// hours; the reward saturates at the largest int. The record is saved when the app loses focus,
// is paused, quits, and when the component is removed (app shutdown), not at the claim itself.
#include <cstdint>
#include <tuple>

#include "engine/io/Json.h"
#include "engine/io/WallClock.h"
#include "game/state/PersistentManager.h"
#include "game/state/SaveMoments.h"

class OfflineReward : public Delvon::SavedManagerComponent<OfflineReward> {
 public:
  // The saved record. A value outside its range is damage (the file is moved aside, defaults in
  // use): no count, price or reward is negative, a period is at least 36 seconds (a shorter or
  // zero one would divide the reward by next to nothing), and a claim time is a date-time of
  // the calendar (0, the first start, up to 9999-12-31) — a tick count before it would count as
  // two thousand years offline.
  struct SaveData {
    int Level = 0;                       // upgrade level; 0 .. largest int
    int LevelUpCost = 150;               // coin price of the next level; 0 .. largest int
    int LevelCostIncrease = 150;         // added to the price at each level-up; 0 .. largest int
    int BaseReward = 450;                // coins per `WaitTimeHours` at level 0; 0 .. largest int
    int PerLevelIncrease = 450;          // extra coins per `WaitTimeHours` for each level; 0 .. largest int
    int AmountToBeClaimed = 0;           // carry-over added to the next claim; 0 after every claim; 0 .. largest int
    float WaitTimeHours = 10;            // hours over which the per-period reward accrues; 0.01 .. 100000
    std::int64_t PreviousClaimTime = 0;  // local date-time of the last claim, wall-clock ticks; 0 .. LastTicks

    static constexpr auto Fields() {
      return std::make_tuple(Engine::Field("Level", &SaveData::Level).AtLeast(0),
                             Engine::Field("LevelUpCost", &SaveData::LevelUpCost).AtLeast(0),
                             Engine::Field("LevelCostIncrease", &SaveData::LevelCostIncrease).AtLeast(0),
                             Engine::Field("BaseReward", &SaveData::BaseReward).AtLeast(0),
                             Engine::Field("PerLevelIncrease", &SaveData::PerLevelIncrease).AtLeast(0),
                             Engine::Field("AmountToBeClaimed", &SaveData::AmountToBeClaimed).AtLeast(0),
                             Engine::Field("WaitTimeHours", &SaveData::WaitTimeHours).Within(0.01f, 100000),
                             Engine::Field("PreviousClaimTime", &SaveData::PreviousClaimTime)
                                 .Within(0, Engine::WallClock::LastTicks));
    }
  };

  static constexpr const char* SaveKey = "OfflineRewardSave";
  static constexpr const char* NodeName = "Offline Reward";

  // Registers the static reset and `Initialize()` with the app's start-up hooks.
  static void RegisterHooks();
  // Once per run: creates the persistent node, loads the record, and on the first start sets
  // `PreviousClaimTime` to now. Later calls do nothing.
  static void Initialize();

  static int Level();
  static int LevelUpCost();
  // Level +1, price + `LevelCostIncrease`. Takes no coins: the buyer spends the price first.
  // Level and price stop at the largest int.
  static void LevelUp();
  // Hours from the last claim to now (through single precision), 0 when the clock is now before
  // the last claim. Logs "PAST {past} NOW {now} DIFF {signed hours}" with the date-times as
  // YYYY-MM-DDTHH:MM:SS.
  // Tick counts outside the calendar (years 1 to 9999) count as its first or last tick.
  static double TimeSincePreviousClaim();
  // The coins earned over that many hours: hours / `WaitTimeHours` × (`BaseReward` + `Level` ×
  // `PerLevelIncrease`), through single precision, nearest with halves to even. Saturates at
  // the int range; NaN gives 0.
  static int AccumulatedRewards(double timeSinceLastClaim);
  // Pays the carry-over plus what accrued since the last claim into the wallet, clears the
  // carry-over and restarts the time from now (unless now is before the last claim: then the
  // claim time is kept).
  static void Claim();

 private:
  friend class Delvon::SavedManagerComponent<OfflineReward>;
  friend void Delvon::GameData::SaveProgress();
  static void SaveRecord();
  static void ResetStaticState();

  static SaveData data;  // always holds a record: the defaults until a load replaces them
  static inline bool initialized = false;
};
