#include "services/rategame/RateGame.h"

#include <optional>

#include "engine/canvas/Canvas.h"
#include "engine/core/Hooks.h"
#include "engine/core/Log.h"
#include "engine/io/PreferencesRecord.h"
#include "engine/io/PreferencesStore.h"
#include "engine/platform/Device.h"

namespace Corvane::RateGame {

namespace {

// The events live in slots so their subscriber lists can be dropped by making them anew (a
// subscription to a dropped list goes quiet; an invocation under way keeps its list alive).
std::optional<Engine::Event<>> popUpOpened;
std::optional<Engine::Event<int>> ratingWasGiven;
std::optional<Engine::Event<>> popUpClosed;

template <class E>
E& Live(std::optional<E>& slot) {
  if (!slot) slot.emplace();
  return *slot;
}

}  // namespace

RateGame::SaveData RateGame::saveData{};

Engine::Event<>& RateGame::PopUpOpened() { return Live(popUpOpened); }
Engine::Event<int>& RateGame::RatingWasGiven() { return Live(ratingWasGiven); }
Engine::Event<>& RateGame::PopUpClosed() { return Live(popUpClosed); }

void RateGame::RegisterHooks() { Engine::Hooks::AddStaticReset(&RateGame::ResetStaticState); }

void RateGame::ResetStaticState() {
  instance = nullptr;
  saveData = SaveData{};
  popUpOpened.emplace();
  ratingWasGiven.emplace();
  popUpClosed.emplace();
}

std::string RateGame::StorePageUrl(std::string_view bundleId) {
  std::string url(StorePageAddress);
  url += bundleId;
  return url;
}

void RateGame::LoadRecord() { Engine::ReadPreferencesRecord(SaveKey, saveData); }

void RateGame::OnCreated() {
  LoadRecord();
  instance = this;
}

// A window may be closed without losing focus first, and a phone app killed while paused: the
// rating is flushed at each of these moments.
void RateGame::OnFocusChanged(bool hasFocus) {
  if (!hasFocus) Engine::PreferencesStore::Flush();
}

void RateGame::OnPauseChanged(bool paused) {
  if (paused) Engine::PreferencesStore::Flush();
}

void RateGame::OnQuit() { Engine::PreferencesStore::Flush(); }

void RateGame::OnRemoved() {
  // Only the registered instance lets go: an older one removed after a newer one registered
  // must not drop the newer scene's subscribers.
  if (instance != this) return;
  ratingWasGiven.emplace();
  popUpClosed.emplace();
  instance = nullptr;
}

void RateGame::SetPopUp(Engine::Canvas* canvas) {
  if (instance) instance->popUpCanvas = canvas;
}

void RateGame::ShowPopUp() {
  if (!IsPopUpReady()) return;
  instance->popUpCanvas->SetEnabled(true);
  PopUpOpened().Invoke();
}

void RateGame::OpenLinkFor(int starRating) const {
  if (starRating > ratingTreshold) {
    Engine::Device::OpenUrl(StorePageUrl(playStoreBundleID));
  } else {
    Engine::Device::OpenUrl(googleDocsFeedback ? docksFeedBackUrl : emailFeedBackUrl);
  }
}

void RateGame::PopUpWasClosed(bool wasRated, int starRating) {
  if (wasRated) {
    if (instance) instance->OpenLinkFor(starRating);
    RatingWasGiven().Invoke(starRating);
    saveData.GameHasBeenRated = true;
    Engine::WritePreferencesRecord(SaveKey, saveData);
  }
  PopUpClosed().Invoke();
}

}  // namespace Corvane::RateGame
