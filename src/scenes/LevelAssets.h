#pragma once
// The designer-tuned values of a level, read at start from assets/level.json. Every field must
// be present, of its type and inside its range; a missing, malformed or out-of-range one stops
// the start with one line naming the file and the field, e.g.
//   .../assets/level.json: member 'Timer.Duration' is 1e+09, not a number from 1 to 3600
// The ranges are declared once, here beside each field (bounds included), and listed for
// designers in assets/README.md; keep the two alike. They are what the game can run: sizes
// that fit in memory and time, counts that end, no zero or negative lengths, times, speeds or
// coins. LevelAssets::Set (tests) takes any values.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <tuple>

#include "engine/io/Json.h"

namespace Delvon::Scenes {

struct TimerAsset {
  float Duration = 90;  // seconds
  static constexpr auto Fields() {
    return std::make_tuple(Engine::Field("Duration", &TimerAsset::Duration).Within(1, 3600));
  }
};

struct SpotsAsset {
  int MaxSpots = 12;
  float Depth = 9;
  float Spacing = 3.5f;         // the sampler's radius
  float StartExclusion = 4;   // no spot this close to the character's start or an obstacle
  float AreaMargin = 1;       // kept free between the sampling area and the shore
  static constexpr auto Fields() {
    return std::make_tuple(Engine::Field("MaxSpots", &SpotsAsset::MaxSpots).Within(1, 500),
                           Engine::Field("Depth", &SpotsAsset::Depth).Within(0.1f, 1000),
                           Engine::Field("Spacing", &SpotsAsset::Spacing).Within(1, 100),
                           Engine::Field("StartExclusion", &SpotsAsset::StartExclusion).Within(0, 100),
                           Engine::Field("AreaMargin", &SpotsAsset::AreaMargin).Within(0, 100));
  }
};

struct DetectorAsset {
  float TriggerDistance = 2.2f;
  float MaxDistance = 5;
  float DanceDelay = 0.4f;
  static constexpr auto Fields() {
    return std::make_tuple(Engine::Field("TriggerDistance", &DetectorAsset::TriggerDistance).Within(0.1f, 50),
                           Engine::Field("MaxDistance", &DetectorAsset::MaxDistance).Within(0.1f, 100),
                           Engine::Field("DanceDelay", &DetectorAsset::DanceDelay).Within(0, 10));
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
    return std::make_tuple(Engine::Field("TotalValue", &TreasureAsset::TotalValue).Within(0, 1000000),
                           Engine::Field("Angle", &TreasureAsset::Angle).Within(0, 180),
                           Engine::Field("Gravity", &TreasureAsset::Gravity).Within(0, 100),
                           Engine::Field("Duration", &TreasureAsset::Duration).Within(0, 10),
                           Engine::Field("Amount", &TreasureAsset::Amount).Within(0, 200),
                           Engine::Field("Force", &TreasureAsset::Force).Within(0, 100),
                           Engine::Field("EndTime", &TreasureAsset::EndTime).Within(0, 10),
                           Engine::Field("RecallTime", &TreasureAsset::RecallTime).Within(0, 10));
  }
};

struct EnergyAsset {
  float ConstantDrain = 0.01f;  // share of the maximum per idle second
  static constexpr auto Fields() {
    return std::make_tuple(Engine::Field("ConstantDrain", &EnergyAsset::ConstantDrain).Within(0, 1));
  }
};

struct MovementAsset {
  float Speed = 6;
  float ProximitySpeed = 4;
  static constexpr auto Fields() {
    return std::make_tuple(Engine::Field("Speed", &MovementAsset::Speed).Within(0.1f, 50),
                           Engine::Field("ProximitySpeed", &MovementAsset::ProximitySpeed).Within(0.1f, 50));
  }
};

// The night's pursuer: how fast it patrols and chases, from how far it gives chase, how close
// it must come to catch, and how long it rests at each spot of its round.
struct PursuerAsset {
  float PatrolSpeed = 1.2f;  // also its turning rate, radians per second
  float PursueSpeed = 2.6f;
  float PursueDistance = 4;
  float StrikingRange = 0.9f;
  float MinRest = 3;
  float MaxRest = 6;
  static constexpr auto Fields() {
    return std::make_tuple(Engine::Field("PatrolSpeed", &PursuerAsset::PatrolSpeed).Within(0, 50),
                           Engine::Field("PursueSpeed", &PursuerAsset::PursueSpeed).Within(0, 50),
                           Engine::Field("PursueDistance", &PursuerAsset::PursueDistance).Within(0, 100),
                           Engine::Field("StrikingRange", &PursuerAsset::StrikingRange).Within(0, 100),
                           Engine::Field("MinRest", &PursuerAsset::MinRest).Within(0, 600),
                           Engine::Field("MaxRest", &PursuerAsset::MaxRest).Within(0, 600));
  }
};

struct IslandAsset {
  int Width = 18;
  int Height = 18;
  int Seed = 3;             // mixed into every island's own seed (IslandLevelAsset)
  float OnChance = 0.7f;
  bool Radial = true;       // land thins out toward the edges
  int FlipThreshold = 4;
  int Passes = 4;
  int Obstacles = 4;        // trees and rocks near the shore
  static constexpr auto Fields() {
    return std::make_tuple(Engine::Field("Width", &IslandAsset::Width).Within(3, 256),
                           Engine::Field("Height", &IslandAsset::Height).Within(3, 256),
                           // Every int is a seed.
                           Engine::Field("Seed", &IslandAsset::Seed)
                               .Within(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()),
                           Engine::Field("OnChance", &IslandAsset::OnChance).Within(0, 1),
                           Engine::Field("Radial", &IslandAsset::Radial),
                           Engine::Field("FlipThreshold", &IslandAsset::FlipThreshold).Within(0, 8),
                           Engine::Field("Passes", &IslandAsset::Passes).Within(0, 20),
                           Engine::Field("Obstacles", &IslandAsset::Obstacles).Within(0, 100));
  }
};

// How a level grows with the island level (islands cleared): each grown value starts at its
// section's value at island 0 and adds its step for every island cleared, up to its ceiling
// (a ceiling below the island-0 value keeps that value). Counts and coins take the whole part,
// so 0.5 spots per island is one more spot every second island.
struct GrowthAsset {
  float SizePerIsland = 1;       // tiles added to the island's width and height
  int SizeUpTo = 30;             // tiles: width and height grow no further
  float SpotsPerIsland = 0.5f;   // added to Spots.MaxSpots
  int SpotsUpTo = 20;
  float TreasurePerIsland = 10;  // coins added to Treasure.TotalValue
  int TreasureUpTo = 1000000;
  float DepthPerIsland = 0;      // added to Spots.Depth
  float DepthUpTo = 9;
  static constexpr auto Fields() {
    return std::make_tuple(Engine::Field("SizePerIsland", &GrowthAsset::SizePerIsland).Within(0, 16),
                           Engine::Field("SizeUpTo", &GrowthAsset::SizeUpTo).Within(3, 256),
                           Engine::Field("SpotsPerIsland", &GrowthAsset::SpotsPerIsland).Within(0, 100),
                           Engine::Field("SpotsUpTo", &GrowthAsset::SpotsUpTo).Within(1, 500),
                           Engine::Field("TreasurePerIsland", &GrowthAsset::TreasurePerIsland).Within(0, 1000000),
                           Engine::Field("TreasureUpTo", &GrowthAsset::TreasureUpTo).Within(0, 1000000),
                           Engine::Field("DepthPerIsland", &GrowthAsset::DepthPerIsland).Within(0, 1000),
                           Engine::Field("DepthUpTo", &GrowthAsset::DepthUpTo).Within(0.1f, 1000));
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
  GrowthAsset Growth;
  PursuerAsset Pursuer;
  static constexpr auto Fields() {
    return std::make_tuple(Engine::Field("Timer", &LevelAsset::Timer),
                           Engine::Field("Spots", &LevelAsset::Spots),
                           Engine::Field("Detector", &LevelAsset::Detector),
                           Engine::Field("Treasure", &LevelAsset::Treasure),
                           Engine::Field("Energy", &LevelAsset::Energy),
                           Engine::Field("Movement", &LevelAsset::Movement),
                           Engine::Field("Island", &LevelAsset::Island),
                           Engine::Field("Growth", &LevelAsset::Growth),
                           Engine::Field("Pursuer", &LevelAsset::Pursuer));
  }
};

struct LevelAssets {
  static constexpr const char* FileName = "level.json";
  // Reads the level asset; on failure `error` is one line naming the file and the field, and
  // the values in use stay as they were.
  static bool Load(std::string* error);
  // The loaded values (the defaults above until Load succeeds).
  static const LevelAsset& Current();
  static void Set(const LevelAsset& asset);  // tests tune a level without a file

  // Live tuning, for a designer editing the file while the window runs. Off until switched on
  // (the window does; a headless run plays one tuning from its first line to its last).
  static void WatchFile(bool watch);

  enum class Refresh {
    Unchanged,  // not watching, or the file holds the text read last
    Reloaded,   // the file changed and its new values are in use
    Refused,    // the file is bad or gone: the last good values stay in use
  };
  // At each level start: while watching, reads the file and, when its text differs from the
  // text read last, validates it as Load does. A good file replaces the values in use (one info
  // line); a bad or missing one keeps them and logs one error line, the first time that
  // file is met: a level start that finds the same bad file again is Refused without a line.
  // `problem` (when given) receives the reason a file was refused, without the folder.
  static Refresh RefreshFromFile(std::string* problem = nullptr);
};

}  // namespace Delvon::Scenes
