#include "game/state/BalancedProgress.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace {

// The curve is defined in single precision: a float base raised to the stage as a float.
float Factor(float multiplier, int stage) { return Engine::Mathf::Pow(multiplier, static_cast<float>(stage)); }

}  // namespace

int BalancedProgress::UpgradeCost(int stage) {
  const int whole = Engine::Mathf::RoundToInt(Factor(DefaultUpgradeLevelMultiplier, stage));
  // In double: from about stage 178 on, the product leaves the int range.
  return Engine::Mathf::SaturateToInt(static_cast<double>(whole) * DefaultUpgradeCost);
}

int BalancedProgress::CurrentStage(int lifetimeCoinsCollected) {
  // The quotient as a float would turn near-ties into ties from about 20 million coins on. An
  // even whole part is split off first (shifting by an even number keeps halves-to-even), so
  // the float rounding only sees a number below 2 and the result is exact for every int.
  const int whole = lifetimeCoinsCollected / StageUpgradeTreshold;
  const int parity = whole % 2;
  const float fraction =
      static_cast<float>(lifetimeCoinsCollected % StageUpgradeTreshold) / static_cast<float>(StageUpgradeTreshold);
  return (whole - parity) + Engine::Mathf::RoundToInt(static_cast<float>(parity) + fraction);
}

float BalancedProgress::DiggingDepth(int stage) {
  return Factor(StageUpgradeMultiplier, stage) * static_cast<float>(DefaultDiggingDepth);
}

float BalancedProgress::DiggingPower(int stage) {
  const float multiplier = Factor(StageUpgradeMultiplier, stage);
  Engine::Log::Info("MULTIPLIER {0} POWER {1}", multiplier, multiplier);
  return multiplier * DefaultDiggingPower;
}

int BalancedProgress::StageTreasureValue(int stage) {
  return Engine::Mathf::RoundToInt(Factor(StageTreasureMultiplier, stage) * static_cast<float>(DefaultStageTreasure));
}

float BalancedProgress::MaxEnergy(float baseAmount, int stage) {
  return Factor(StageUpgradeMultiplier, stage) * baseAmount;
}
