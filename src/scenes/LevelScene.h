#pragma once
// "Level" (build index 0), composed from rigs: the island (IslandRig), the character
// (CharacterRig), the digging loop (DiggingRig), the treasure (TreasureRig), the timer
// (TimerRig), day or night with its torches (LightingRig), the night's pursuer (PursuerRig), the
// hint markers and treasure guides (HintRig), the HUD and its screens (HudRig), the consent gate,
// analytics and rate-the-game pop-up (ServicesRig) and the joystick with its event system
// (JoystickRig), with the HUD's notes (the first-play hint, the tuning notice). Values come from
// LevelAssets::Current() as grown for the player's island level (CurrentIslandLevelAsset), which
// each build first refreshes from the file while it is watched (live tuning in the window: a
// changed file plays from the next level start). The pieces a tool drives (the autopilot, tests,
// benchmarks) are published as the LevelRig of the level last built.
#include <array>

#include "engine/core/Ref.h"

namespace Engine {
class Animator;
class Button;
class Canvas;
class GroundCollider;
class Scene;
}  // namespace Engine
namespace Gridwright {
class IslandGenerator;
}
namespace Corvane::Players {
class PlayerMovement;
}
namespace Delvon::Digging {
class CountDownTimer;
class Digging;
class DiggingSpotDetector;
class DiggingSpots;
class DiggingSpotDetectorVisuals;
}  // namespace Delvon::Digging
namespace Delvon::Treasures {
class TreasureFountain;
class TreasureGenerator;
}  // namespace Delvon::Treasures
class DayTimeLighting;
class DiggingSpotHint;
class EndScreen;
class JoystickMovement;
class PlayerEnergyDrainer;
class StatUpgradeButton;
class Pursuer;
class TreasureGuideManager;

namespace Delvon::Scenes {

inline constexpr int LevelBuildIndex = 0;
inline constexpr const char* LevelSceneName = "Level";

// The level's pieces; each reads as empty once its scene is unloaded.
struct LevelRig {
  Engine::Ref<Gridwright::IslandGenerator> island;
  Engine::Ref<Engine::GroundCollider> ground;
  Engine::Ref<Corvane::Players::PlayerMovement> movement;
  Engine::Ref<Engine::Animator> animator;
  Engine::Ref<Digging::DiggingSpots> spots;
  Engine::Ref<Digging::DiggingSpotDetector> detector;
  Engine::Ref<Digging::Digging> digging;
  Engine::Ref<PlayerEnergyDrainer> drainer;
  Engine::Ref<Treasures::TreasureFountain> fountain;
  Engine::Ref<Treasures::TreasureGenerator> generator;
  Engine::Ref<Digging::CountDownTimer> timer;
  Engine::Ref<JoystickMovement> joystick;
  Engine::Ref<DayTimeLighting> lighting;
  Engine::Ref<Pursuer> pursuer;  // switched off by day
  Engine::Ref<TreasureGuideManager> guides;
  // What the screen shows of the detector and the hints: the rings around the character, the
  // hint markers over a near spot, and the HUD's hint button that sends the guides.
  Engine::Ref<Digging::DiggingSpotDetectorVisuals> rings;
  Engine::Ref<DiggingSpotHint> hint;
  Engine::Ref<Engine::Button> hintButton;
  // The screens (HudRig): the welcome-back window and its claim button, the end screen, its
  // upgrade buttons (power, energy, offline), continue and the way back to the upgrades.
  Engine::Ref<Engine::Canvas> offlineCanvas;
  Engine::Ref<Engine::Button> offlineClaim;
  Engine::Ref<Engine::Canvas> endCanvas;
  Engine::Ref<EndScreen> endScreen;
  std::array<Engine::Ref<StatUpgradeButton>, 3> upgrades;
  Engine::Ref<Engine::Button> continueButton;
  Engine::Ref<Engine::Button> upgradesButton;
  // The consent gate and its accept button; the rate pop-up, its stars (one star first), its
  // rate and close buttons (ServicesRig).
  Engine::Ref<Engine::Canvas> consentCanvas;
  Engine::Ref<Engine::Button> consentAccept;
  Engine::Ref<Engine::Canvas> rateCanvas;
  std::array<Engine::Ref<Engine::Button>, 5> rateStars;
  Engine::Ref<Engine::Button> rateButton;
  Engine::Ref<Engine::Button> rateClose;
};

void BuildLevelScene(Engine::Scene& scene);

// The rig of the level scene built last (all empty before the first).
const LevelRig& CurrentLevel();

// Sets the shared walking speeds and detector distances from the level asset. Once per run, at
// load time: they are shared by every level and changed live from the tuning console, so a
// level load must not put them back, not even after the watched file was read again (the level
// then says that these wait for the next start).
void ApplyLevelTuning();

}  // namespace Delvon::Scenes
