#pragma once
// The island stage holder: the current island stage as a persistent record under "StageSave".
// The record is loaded at start and never written back; nothing in the game reads it yet.
#include <tuple>

#include "engine/core/Component.h"
#include "engine/io/Json.h"

class IslandStage : public Engine::Component {
 public:
  // The saved record; a stage below 0 is damage (the file is moved aside, stage 0 in use).
  struct SaveData {
    int Stage = 0;  // 0 .. largest int

    static constexpr auto Fields() { return std::make_tuple(Engine::Field("Stage", &SaveData::Stage).AtLeast(0)); }
  };

  static constexpr const char* SaveKey = "StageSave";
  static constexpr const char* NodeName = "Stage Save";

  // Registers the static reset and `Initialize()` with the app's start-up hooks.
  static void RegisterHooks();
  // Once per run: creates the persistent node and loads the record. Later calls do nothing.
  static void Initialize();

  static int GetStage();
  // Logs "COUNT {count}"; a count of 0 (no treasure left) raises the stage by one, in memory,
  // up to the largest int.
  static void OnAllTreasureCollected(int count);

 private:
  static void ResetStaticState();

  static SaveData data;  // always holds a record: the defaults until a load replaces them
  static inline bool initialized = false;
};
