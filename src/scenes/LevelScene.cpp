/*
 * Puts a whole level together in one pass: the level asset is refreshed and grown for the island,
 * then a chain of rig builders runs, each fed with asset values and with the pointers that earlier
 * builders returned. That makes the order of calls a dependency order: the island gives the ground
 * and the start, the character stands on it, the digging rig takes both, and the timer, pursuer,
 * hints and HUD take the digging parts. At the end the chosen pieces replace the contents of one
 * static LevelRig, which CurrentLevel hands out read-only. The shared speeds and distances are set
 * apart from this, by ApplyLevelTuning.
 */
#include "scenes/LevelScene.h"

#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/Scene.h"
#include "engine/physics/GroundCollider.h"
#include "engine/visual/Animator.h"
#include "engine/visual/Camera.h"
#include "engine/visual/Models.h"
#include "game/digging/CountDownTimer.h"
#include "game/digging/Digging.h"
#include "game/digging/DiggingSpotDetector.h"
#include "game/digging/DiggingSpotDetectorVisuals.h"
#include "game/digging/DiggingSpots.h"
#include "game/digging/DiggingVibrations.h"
#include "game/digging/PlayerEnergyDrainer.h"
#include "game/hints/DiggingSpotHint.h"
#include "game/hints/TreasureGuideManager.h"
#include "game/lighting/DayTimeLighting.h"
#include "game/treasures/TreasureFountain.h"
#include "game/treasures/TreasureGenerator.h"
#include "generation/IslandGenerator.h"
#include "input/JoystickMovement.h"
#include "player/PlayerMovement.h"
#include "player/Pursuer.h"
#include "scenes/CharacterRig.h"
#include "scenes/ChestRig.h"
#include "scenes/DiggingEffectsRig.h"
#include "scenes/DetectorVisualsRig.h"
#include "scenes/DiggingRig.h"
#include "scenes/HintRig.h"
#include "scenes/HudRig.h"
#include "scenes/IslandGrowth.h"
#include "scenes/IslandRig.h"
#include "scenes/JoystickRig.h"
#include "scenes/LevelAssets.h"
#include "scenes/LightingRig.h"
#include "scenes/PursuerRig.h"
#include "scenes/RunningTrailRig.h"
#include "scenes/ServicesRig.h"
#include "scenes/TestOverlayRig.h"
#include "scenes/TimerRig.h"
#include "scenes/TreasureRig.h"
#include "ui/screens/EndScreen.h"
#include "ui/screens/StatUpgradeButton.h"
#include "ui/screens/TreasureGuiderUI.h"

namespace Delvon::Scenes {
namespace {

// The one LevelRig behind CurrentLevel, created empty on the first call. It is returned as a
// mutable reference so that BuildLevelScene can overwrite it in place.
LevelRig& Published() {
  static LevelRig rig;
  return rig;
}

}  // namespace

// Writes static members, so the values hold for every level and not just the one on screen. They
// are read from LevelAssets::Current(), not from the asset grown for the island, so growth has no
// part in them.
void ApplyLevelTuning() {
  const LevelAsset& asset = LevelAssets::Current();
  Corvane::Players::PlayerMovement::maxMovementSpeed = asset.Movement.Speed;
  Corvane::Players::PlayerMovement::customProximitySpeed = asset.Movement.ProximitySpeed;
  Digging::DiggingSpotDetector::customTriggerDistance = asset.Detector.TriggerDistance;
  // The manual dig distance takes the trigger distance as well, so one asset value moves both: a
  // TriggerDistance of 2 sets each of them to 2.
  Digging::DiggingSpotDetector::customManualDigDistance = asset.Detector.TriggerDistance;
  Digging::DiggingSpotDetector::customMaxDistance = asset.Detector.MaxDistance;
}

namespace {

// Whether the file changed a value of the shared set ApplyLevelTuning takes once a run.
bool SharedTuningDiffers(const LevelAsset& before, const LevelAsset& after) {
  // These must be the same four asset values that ApplyLevelTuning reads; one added there and not
  // here would change in the file without the notice saying that it waits. Exact float comparison
  // fits, since the question is whether a value was edited, not by how much.
  return after.Movement.Speed != before.Movement.Speed ||
         after.Movement.ProximitySpeed != before.Movement.ProximitySpeed ||
         after.Detector.TriggerDistance != before.Detector.TriggerDistance ||
         after.Detector.MaxDistance != before.Detector.MaxDistance;
}

// What the HUD says about the level asset at this level's start, if anything.
struct AssetNotice {
  std::string text;
  Engine::Color color = Engine::Color::White();
};

// A designer editing the asset while the window runs sees the change at the next level start.
AssetNotice RefreshLevelAsset() {
  // Copied before the refresh, so that the old values are still at hand to compare once a reload
  // has replaced the current ones.
  const LevelAsset before = LevelAssets::Current();
  std::string problem;
  switch (LevelAssets::RefreshFromFile(&problem)) {
    // An unchanged file gives a notice with empty text, which is how BuildLevelScene passes on
    // that there is nothing to report.
    case LevelAssets::Refresh::Unchanged:
      return {};
    case LevelAssets::Refresh::Reloaded: {
      // The text has no closing full stop because a second sentence may be joined on. Raising
      // Movement.Speed from 5 to 6 adds the sentence about waiting; changing only the energy
      // values leaves the first one alone.
      std::string text = std::string(LevelAssets::FileName) + " read again: its new values play from this level";
      // The walking speeds and detector distances change at run time only through the tuning
      // console; the file's new ones wait for the next start.
      if (SharedTuningDiffers(before, LevelAssets::Current()))
        text += ". Speeds and detector distances wait for the next start";
      return {std::move(text), Engine::Color(0.6f, 1.0f, 0.65f, 1.0f)};
    }
    case LevelAssets::Refresh::Refused:
      // Leaves the switch for the return below it, where the message in `problem` opens the
      // notice.
      break;
  }
  // At every start while the file stays bad (the log says it once): what plays is not the file.
  return {problem + ". The last good values stay in play.", Engine::Color(1.0f, 0.55f, 0.45f, 1.0f)};
}

}  // namespace

// The scene parameter is unnamed because nothing here needs it: the rigs get only their settings
// and each other's pointers. A rig moved up must still come after every rig whose result it takes.
void BuildLevelScene(Engine::Scene&) {
  // Comes before the asset is fetched for the island, so a reloaded file already shapes this
  // level. The notice is kept until BuildHudNotes, as there is no HUD to show it on yet.
  const AssetNotice notice = RefreshLevelAsset();
  // The island the player has reached, grown and shaped by its own seed.
  const LevelAsset asset = CurrentIslandLevelAsset();

  // The same spot count, spacing and start exclusion go to the digging rig later as part of
  // asset.Spots, so the island is shaped for the numbers the spots are then placed with. Changing
  // them for one of the two alone would break that match.
  const IslandRig island = BuildIslandRig({.island = asset.Island,
                                           .spotMargin = asset.Spots.AreaMargin,
                                           .hold = {.count = asset.Spots.MaxSpots,
                                                    .spacing = asset.Spots.Spacing,
                                                    .clearing = asset.Spots.StartExclusion}});

  CharacterRigSettings characterSettings;
  characterSettings.position = island.start;
  characterSettings.ground = island.ground;
  // A MaxDistance of 8 asks the camera to keep 8.5 in view.
  characterSettings.cameraKeepInView = asset.Detector.MaxDistance + 0.5f;  // the range circle, and a margin
  const CharacterRig character = BuildCharacterRig(characterSettings);
  Engine::Models::Character(character.model);
  // `character` is a local of this function, so the pointer given to this and the next rigs is
  // valid only until the build returns. A rig may read through it while building but must not keep
  // it.
  BuildRunningTrailRig({.character = &character});
  // Before the digging rig, so the rings are coloured before the detector looks each frame.
  const DetectorVisualsRig rings = BuildDetectorVisualsRig({.character = &character});

  // A copy, because `island` is const and the list needs one more entry: the character's own node
  // joins the obstacles as something the digging rig has to leave out.
  std::vector<Engine::Node*> excluded = island.obstacles;
  excluded.push_back(character.character);
  const DiggingRig digging = BuildDiggingRig({.spots = asset.Spots,
                                              .detector = asset.Detector,
                                              .energy = asset.Energy,
                                              .character = &character,
                                              .areaCorner = island.spotAreaCorner,
                                              .areaSize = island.spotAreaSize,
                                              .excluded = excluded});
  // Joined in a second step because the two needs pull apart: the rings have to be built before
  // the digging rig, yet the detector they show does not exist until that rig is done.
  ConnectDetectorVisualsRig(rings, digging);
  const TreasureRig treasure =
      BuildTreasureRig({.treasure = asset.Treasure, .character = character.character, .digging = digging.digging});
  // Takes the vibrations from the rings as well as the digging parts, so it follows both. The
  // chest, the HUD, the services and the notes all use the timer returned here.
  Digging::CountDownTimer* timer = BuildTimerRig({.timer = asset.Timer,
                                                  .digging = digging.digging,
                                                  .movement = character.movement,
                                                  .detector = digging.detector,
                                                  .vibrations = rings.vibrations});
  // The character's node itself is handed over as the hole's position; there is no separate marker
  // node for it.
  const DiggingEffectsRig effects =
      BuildDiggingEffectsRig({.digging = digging.digging, .holePosition = character.character});
  BuildChestRig({.digging = digging.digging, .countdown = timer, .diggingEffects = effects.effects});
  // The time of day is chosen as the lighting is created, before the pursuer starts and reads it.
  const LightingRig lighting = BuildLightingRig(
      {.sun = island.sun, .camera = character.camera->GetComponent<Engine::Camera>(), .start = island.start});
  // Placed at the corner of the spot area, while the character begins at island.start. The speeds,
  // ranges and rests come from the asset as grown for this island, so they can differ from one
  // island to the next.
  const PursuerRig pursuer = BuildPursuerRig({.position = island.spotAreaCorner,
                                              .drainer = digging.drainer,
                                              .spots = digging.spots,
                                              .digging = digging.digging,
                                              .character = character.character,
                                              .camera = character.camera,
                                              .patrolSpeed = asset.Pursuer.PatrolSpeed,
                                              .pursueSpeed = asset.Pursuer.PursueSpeed,
                                              .pursueDistance = asset.Pursuer.PursueDistance,
                                              .strikingRange = asset.Pursuer.StrikingRange,
                                              .minIdleDuration = asset.Pursuer.MinRest,
                                              .maxIdleDuration = asset.Pursuer.MaxRest});
  // The hint distance is fixed here, so unlike the pursuer's distances it does not change when the
  // level asset is edited.
  const HintRig hints = BuildHintRig({.digging = digging.digging,
                                      .spots = digging.spots,
                                      .character = character.character,
                                      .hintDistance = 3.0f});
  // Needs the guides, fountain, generator and drainer, so it follows the hint and treasure rigs.
  // The next scene is this same level by name, so going on runs this build again, with a fresh
  // look at the asset file and at the island reached by then.
  const HudRig hud = BuildHudRig({.digging = digging.digging,
                                  .spots = digging.spots,
                                  .timer = timer,
                                  .guides = hints.guides,
                                  .fountain = treasure.fountain,
                                  .generator = treasure.generator,
                                  .drainer = digging.drainer,
                                  .character = character.character,
                                  .camera = character.camera,
                                  .nextScene = LevelSceneName});
  const ServicesRig services = BuildServicesRig({.spots = digging.spots, .timer = timer});
  // Comes after the services rig because the list of screens includes its consent and rate
  // canvases next to the two from the HUD.
  BuildHudNotes({.hud = hud.hud,
                 .detector = digging.detector,
                 .digging = digging.digging,
                 .timer = timer,
                 .screens = {hud.offlineCanvas, hud.endCanvas, services.consentCanvas, services.rateCanvas},
                 .notice = notice.text,
                 .noticeColor = notice.color});
  const JoystickRig joystick = BuildJoystick();
  BuildEventSystem();
  BuildTestOverlayRig();

  // Done last, when every piece exists. The whole struct is assigned, so a field left out becomes
  // empty instead of keeping a piece of the previous level, and hintButton is empty when the HUD
  // has no guide. The names must stay in the order LevelRig declares them, as designated
  // initialisers require.
  Published() = LevelRig{.island = island.generator,
                         .ground = island.ground,
                         .movement = character.movement,
                         .animator = character.animator,
                         .spots = digging.spots,
                         .detector = digging.detector,
                         .digging = digging.digging,
                         .drainer = digging.drainer,
                         .fountain = treasure.fountain,
                         .generator = treasure.generator,
                         .timer = timer,
                         .joystick = joystick.joystick,
                         .lighting = lighting.lighting,
                         .pursuer = pursuer.pursuer,
                         .guides = hints.guides,
                         .rings = rings.visuals,
                         .hint = hints.hint,
                         .hintButton = hud.guide ? hud.guide->attachedButton : nullptr,
                         .offlineCanvas = hud.offlineCanvas,
                         .offlineClaim = hud.offlineClaim,
                         .endCanvas = hud.endCanvas,
                         .endScreen = hud.endScreen,
                         .upgrades = {hud.upgrades[0], hud.upgrades[1], hud.upgrades[2]},
                         .continueButton = hud.continueButton,
                         .upgradesButton = hud.upgradesButton,
                         .consentCanvas = services.consentCanvas,
                         .consentAccept = services.consentAccept,
                         .rateCanvas = services.rateCanvas,
                         .rateStars = {services.rateStars[0], services.rateStars[1], services.rateStars[2],
                                       services.rateStars[3], services.rateStars[4]},
                         .rateButton = services.rateButton,
                         .rateClose = services.rateClose};
}

// The reference stays good for the whole run, but the next build overwrites what it refers to;
// copy the rig to hold on to one level's pieces.
const LevelRig& CurrentLevel() { return Published(); }

}  // namespace Delvon::Scenes
