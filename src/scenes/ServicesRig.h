#pragma once
// The level's retention and analytics pieces:
// - "PrivacyPolicyCanvas": the consent gate over everything else, the test overlays included
//   (its policy text links to the privacy policy and the terms); game time stands still until
//   it is accepted;
// - "Analytics": the three service initialisers, which start their services once consent is
//   given, and the level analytics, which reports how the level went;
// - "RateGameCanvas": the rate-the-game module, its pop-up (five stars, rate and "Not now", over
//   the HUD and the test overlays) and the manager that shows it every `rateLevelInterval` + 1
//   level starts of a run until rated.
// Call it while a scene is being built, after the digging and timer rigs.
#include <array>
#include <string>

namespace Engine {
class Button;
class Canvas;
}  // namespace Engine
namespace Delvon::Digging {
class CountDownTimer;
class DiggingSpots;
}  // namespace Delvon::Digging

namespace Delvon::Scenes {

struct ServicesRigSettings {
  Digging::DiggingSpots* spots = nullptr;
  Digging::CountDownTimer* timer = nullptr;
  int rateLevelInterval = 2;  // the pop-up shows at the 3rd, 6th, ... level start of a run
  std::string playStoreBundleID = "com.delvon.game";
  std::string emailFeedBackUrl = "mailto:feedback@delvon.example?subject=Delvon%20feedback";
  std::string docksFeedBackUrl = "https://delvon.example/feedback";
};

struct ServicesRig {
  Engine::Canvas* consentCanvas = nullptr;
  Engine::Button* consentAccept = nullptr;
  Engine::Canvas* rateCanvas = nullptr;
  std::array<Engine::Button*, 5> rateStars{};  // one star first
  Engine::Button* rateButton = nullptr;
  Engine::Button* rateClose = nullptr;
};

ServicesRig BuildServicesRig(const ServicesRigSettings& settings);

// The consent gate alone, for a scene that comes first without the rest (the main menu).
struct ConsentGateRig {
  Engine::Canvas* canvas = nullptr;
  Engine::Button* accept = nullptr;
};
ConsentGateRig BuildConsentGateRig();

}  // namespace Delvon::Scenes
