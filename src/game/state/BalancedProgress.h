#pragma once
// The balance curve: prices, digging depth and power, treasure value and energy cap by island
// stage, all from one factor 1.1 raised to the stage (computed in single precision), and the
// stage reached by a lifetime coin total. Pure functions; nothing in the running game calls them
// (the managers keep fixed increments of their own).
class BalancedProgress {
 public:
  BalancedProgress() = delete;

  static constexpr int DefaultUpgradeCost = 100;
  static constexpr float DefaultUpgradeLevelMultiplier = 1.1f;
  static constexpr int StageUpgradeTreshold = 300;
  static constexpr float StageUpgradeMultiplier = 1.1f;
  static constexpr int DefaultDiggingDepth = 3;
  static constexpr float DefaultDiggingPower = 1.0f;
  static constexpr int DefaultStageTreasure = 100;
  static constexpr float StageTreasureMultiplier = 1.1f;

  // nearest(1.1^stage) × 100: the factor is made whole first, so prices move in steps of 100.
  // Stays at the largest int for stages whose price would not fit.
  static int UpgradeCost(int stage);
  // nearest(lifetimeCoinsCollected / 300), halves to even (150 -> 0, 450 -> 2); exact for every int.
  static int CurrentStage(int lifetimeCoinsCollected);
  // 1.1^stage × 3.
  static float DiggingDepth(int stage);
  // 1.1^stage; logs "MULTIPLIER {m} POWER {m}".
  static float DiggingPower(int stage);
  // nearest(1.1^stage × 100).
  static int StageTreasureValue(int stage);
  // 1.1^stage × baseAmount.
  static float MaxEnergy(float baseAmount, int stage);
};
