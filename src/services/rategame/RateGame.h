#pragma once
// The rate-the-game module: the one registered instance, the remembered "has been rated" flag,
// the store-or-feedback decision when the pop-up closes, and the pop-up's events.
//
// The flag lives in the preferences store under "RateGameSave" as JSON text. It is read when an
// instance is created (a missing key keeps the defaults; a damaged value is logged once, removed
// and the defaults used) and written when a rating is given; the store is flushed to disk when
// the app loses focus, is paused or quits, so closing a desktop window keeps a rating too.
//
// Closing the pop-up with a rating above `ratingTreshold` opens the game's store page, a lower
// one the feedback link; links go out only through the device's open-link service.
//
// Main thread only. The static state is dropped at every app start (ResetStaticState).
#include <string>
#include <string_view>
#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/io/Json.h"

namespace Engine {
class Canvas;
}

namespace Corvane::RateGame {

class RateGame : public Engine::Component {
 public:
  // The persistent record.
  struct SaveData {
    bool GameHasBeenRated = false;
    static constexpr auto Fields() { return std::make_tuple(Engine::Field("GameHasBeenRated", &SaveData::GameHasBeenRated)); }
  };

  static constexpr std::string_view SaveKey = "RateGameSave";
  static constexpr std::string_view StorePageAddress = "https://play.google.com/store/apps/details?id=";

  // Settings.
  int ratingTreshold = 3;              // ratings strictly above it open the store page
  std::string playStoreBundleID;       // the app's package identifier on the store
  bool googleDocsFeedback = false;     // feedback through the form link instead of the mail link
  std::string emailFeedBackUrl;        // feedback link when googleDocsFeedback is false
  std::string docksFeedBackUrl;        // feedback link when googleDocsFeedback is true
  Engine::Canvas* popUpCanvas = nullptr;  // handed over at run time by the pop-up window

  // Raised when the pop-up is shown, when a rating is confirmed, and whenever it closes.
  static Engine::Event<>& PopUpOpened();
  static Engine::Event<int>& RatingWasGiven();
  static Engine::Event<>& PopUpClosed();

  static RateGame* Instance() { return instance; }
  static const SaveData& GetSaveData() { return saveData; }

  static bool HasGameBeenRated() { return saveData.GameHasBeenRated; }
  static bool InstanceReady() { return instance != nullptr; }
  static bool IsPopUpReady() { return instance != nullptr && instance->popUpCanvas != nullptr; }
  static void SetPopUp(Engine::Canvas* canvas);
  // Switches the instance's pop-up on, then raises PopUpOpened; nothing without a pop-up.
  static void ShowPopUp();
  // Opens the store page or feedback link for a rating, remembers that the game was rated, and
  // raises RatingWasGiven (when rated) and PopUpClosed (always).
  static void PopUpWasClosed(bool wasRated, int starRating);
  // The editor command "Show Rate Game".
  static void ForceShowRateGamePopUp() { ShowPopUp(); }

  // The store page of `bundleId`.
  static std::string StorePageUrl(std::string_view bundleId);

  void OnCreated() override;
  void OnFocusChanged(bool hasFocus) override;
  void OnPauseChanged(bool paused) override;
  void OnQuit() override;
  void OnRemoved() override;

  static void RegisterHooks();
  static void ResetStaticState();

 private:
  void OpenLinkFor(int starRating) const;
  static void LoadRecord();

  static inline RateGame* instance = nullptr;
  static SaveData saveData;  // created with its defaults
};

}  // namespace Corvane::RateGame
