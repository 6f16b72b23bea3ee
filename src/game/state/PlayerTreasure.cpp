#include "game/state/PlayerTreasure.h"

#include "engine/core/Hooks.h"
#include "engine/io/SaveStore.h"
#include "engine/math/Mathf.h"
#include "game/state/PersistentManager.h"

namespace Delvon::GameData {

PlayerTreasure::TreasureData PlayerTreasure::treasureData{};

namespace {

// Years of offline reward can reach the top of the int range; wrapping there would turn a
// fortune negative, so the sum stops at the range's ends instead.
int SaturatingAdd(int count, int amount) {
  return Engine::Mathf::SaturateToInt(static_cast<double>(count) + static_cast<double>(amount));
}

}  // namespace

void PlayerTreasure::RegisterHooks() {
  Engine::Hooks::AddStaticReset(&PlayerTreasure::ResetStaticState);
  Engine::Hooks::AddLoadTime(&PlayerTreasure::Initialize);
}

void PlayerTreasure::ResetStaticState() {
  treasureData = TreasureData{};
  initialized = false;
}

void PlayerTreasure::Initialize() {
  if (initialized) return;
  CreatePersistentManagerNode<PlayerTreasure>(NodeName);
  LoadSavedRecord(SaveKey, treasureData);
  CoinCountRefreshed();
  initialized = true;
}

int PlayerTreasure::GetCoinCount() { return treasureData.CoinCount; }
int PlayerTreasure::GetLifetimeCoinCount() { return treasureData.LifetimeCoinCount; }

void PlayerTreasure::AddCoin() { AddCoins(1); }

void PlayerTreasure::AddCoins(int amount) {
  treasureData.LifetimeCoinCount = SaturatingAdd(treasureData.LifetimeCoinCount, amount);
  treasureData.CoinCount = SaturatingAdd(treasureData.CoinCount, amount);
  CoinCountRefreshed();
}

bool PlayerTreasure::SubstractCoins(int amount) {
  if (treasureData.CoinCount < amount) return false;
  // In double, so that a negative amount (the caller's business) cannot overflow.
  treasureData.CoinCount =
      Engine::Mathf::SaturateToInt(static_cast<double>(treasureData.CoinCount) - static_cast<double>(amount));
  CoinCountRefreshed();
  return true;
}

void PlayerTreasure::CoinCountRefreshed() {
  if (coinCountChanged.HasSubscribers()) coinCountChanged.Invoke(treasureData.CoinCount);
}

void PlayerTreasure::SaveRecord() { Engine::SaveStore::Save(SaveKey, treasureData); }

}  // namespace Delvon::GameData
