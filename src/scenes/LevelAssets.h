#pragma once
// The designer-tuned values of a level, read at start from assets/level.json. Every field must
// be present; a missing or malformed one stops the start with one line naming the file and the
// field.
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "engine/io/Json.h"

namespace Delvon::Scenes {

struct TimerAsset {
  float Duration = 90;  // seconds
  static constexpr auto Fields() { return std::make_tuple(Engine::Field("Duration", &TimerAsset::Duration)); }
};

struct SpotsAsset {
  int MaxSpots = 12;
  float Depth = 9;
  float Spacing = 3.5f;         // the sampler's radius
  float StartExclusion = 4;   // no spot this close to the character's start or an obstacle
  float AreaMargin = 1;       // kept free between the sampling area and the shore
  static constexpr auto Fields() {
    return std::make_tuple(Engine::Field("MaxSpots", &SpotsAsset::MaxSpots),
                           Engine::Field("Depth", &SpotsAsset::Depth),
                           Engine::Field("Spacing", &SpotsAsset::Spacing),
                           Engine::Field("StartExclusion", &SpotsAsset::StartExclusion),
                           Engine::Field("AreaMargin", &SpotsAsset::AreaMargin));
  }
};

struct DetectorAsset {
  float TriggerDistance = 2.2f;
  float MaxDistance = 5;
  float DanceDelay = 0.4f;
  static constexpr auto Fields() {
    return std::make_tuple(Engine::Field("TriggerDistance", &DetectorAsset::TriggerDistance),
                           Engine::Field("MaxDistance", &DetectorAsset::MaxDistance),
                           Engine::Field("DanceDelay", &DetectorAsset::DanceDelay));
  }
};

struct TreasureAsset {
  int TotalValue = 100;  // coins shared out over the level's spots
  float Angle = 50;
  float Gravity = 6;
  float Duration = 0.8f;
  int Amount = 12;
  float Force = 6;
  float EndTime = 0.5f;
  float RecallTime = 0.4f;
  static constexpr auto Fields() {
    return std::make_tuple(Engine::Field("TotalValue", &TreasureAsset::TotalValue),
                           Engine::Field("Angle", &TreasureAsset::Angle),
                           Engine::Field("Gravity", &TreasureAsset::Gravity),
                           Engine::Field("Duration", &TreasureAsset::Duration),
                           Engine::Field("Amount", &TreasureAsset::Amount),
                           Engine::Field("Force", &TreasureAsset::Force),
                           Engine::Field("EndTime", &TreasureAsset::EndTime),
                           Engine::Field("RecallTime", &TreasureAsset::RecallTime));
  }
};

struct EnergyAsset {
  float ConstantDrain = 0.01f;  // share of the maximum per idle second
  static constexpr auto Fields() {
    return std::make_tuple(Engine::Field("ConstantDrain", &EnergyAsset::ConstantDrain));
  }
};

struct MovementAsset {
  float Speed = 6;
  float ProximitySpeed = 4;
  static constexpr auto Fields() {
    return std::make_tuple(Engine::Field("Speed", &MovementAsset::Speed),
                           Engine::Field("ProximitySpeed", &MovementAsset::ProximitySpeed));
  }
};

struct IslandAsset {
  int Width = 18;
  int Height = 18;
  int Seed = 3;
  float OnChance = 0.7f;
  bool Radial = true;       // land thins out toward the edges
  int FlipThreshold = 4;
  int Passes = 4;
  int Obstacles = 4;        // trees and rocks near the shore
  static constexpr auto Fields() {
    return std::make_tuple(Engine::Field("Width", &IslandAsset::Width),
                           Engine::Field("Height", &IslandAsset::Height),
                           Engine::Field("Seed", &IslandAsset::Seed),
                           Engine::Field("OnChance", &IslandAsset::OnChance),
                           Engine::Field("Radial", &IslandAsset::Radial),
                           Engine::Field("FlipThreshold", &IslandAsset::FlipThreshold),
                           Engine::Field("Passes", &IslandAsset::Passes),
                           Engine::Field("Obstacles", &IslandAsset::Obstacles));
  }
};

struct LevelAsset {
  TimerAsset Timer;
  SpotsAsset Spots;
  DetectorAsset Detector;
  TreasureAsset Treasure;
  EnergyAsset Energy;
  MovementAsset Movement;
  IslandAsset Island;
  static constexpr auto Fields() {
    return std::make_tuple(Engine::Field("Timer", &LevelAsset::Timer),
                           Engine::Field("Spots", &LevelAsset::Spots),
                           Engine::Field("Detector", &LevelAsset::Detector),
                           Engine::Field("Treasure", &LevelAsset::Treasure),
                           Engine::Field("Energy", &LevelAsset::Energy),
                           Engine::Field("Movement", &LevelAsset::Movement),
                           Engine::Field("Island", &LevelAsset::Island));
  }
};

struct LevelAssets {
  static constexpr const char* FileName = "level.json";
  // Reads the level asset; on failure `error` is one line naming the file and the field.
  static bool Load(std::string* error);
  // The loaded values (the defaults above until Load succeeds).
  static const LevelAsset& Current();
  static void Set(const LevelAsset& asset);  // tests tune a level without a file
};

}  // namespace Delvon::Scenes
