/*
 * Runs a headless level whose scene is wired by this class's own Build, and leaves pointers with
 * which a test drives and inspects it. StartVisualLevel takes the place of the inherited
 * StartLevel, which would run the base Build and leave the visuals, vibrations and rings unset.
 * Build reads `setup` and `rings`, so both are stored before the host starts. Tests then move
 * spots and run frames with the inherited helpers, and read the results from `tiers` and
 * RingColors. The setup's excluded object, player distance, drainer and treasure options have no
 * effect here.
 */
#pragma once
// A digging level with the detector visuals and the vibrations: the small level of
// DiggingLevelFixture.h, with three rings and a range circle on the character, the visuals built
// before the detector (so they run their frame first, as the level's rigs arrange), the
// vibrations with distinct presets, and optionally the level timer telling the vibrations the
// level is over. Records every TierChanged as "+1 False" ... in `tiers`.
#include <string>
#include <vector>

#include "engine/math/Format.h"
#include "engine/visual/LineRenderer.h"
#include "engine/visual/SpriteRenderer.h"
#include "game/digging/DiggingLevelFixture.h"
#include "game/digging/DiggingSpotDetectorVisuals.h"
#include "game/digging/DiggingVibrations.h"

namespace Delvon::Testing {

// The three colours differ from each other and from the white the rings are built with, so a
// ring's colour tells which state was painted last, or that none was.
inline const Engine::Color Unlit{0.5f, 0.5f, 0.5f, 0.4f};
inline const Engine::Color Lit{1.0f, 0.8f, 0.2f, 1.0f};
inline const Engine::Color Found{0.2f, 1.0f, 0.3f, 1.0f};
// Distinct presets let a test tell from the played haptic which event caused it.
inline constexpr Engine::HapticPreset Closer = Engine::HapticPreset::LightImpact;
inline constexpr Engine::HapticPreset Farther = Engine::HapticPreset::SoftImpact;
inline constexpr Engine::HapticPreset Finished = Engine::HapticPreset::MediumImpact;

class DetectorVisualsTest : public DiggingLevelTest {
 protected:
  // Starts the level with `rings` rings; the spot (one, unless asked) is far away at first.
  void StartVisualLevel(LevelSetup levelSetup = {}, int ringCount = 3) {
    // The old run goes first: its scene owns the objects the pointers below refer to.
    host.reset();
    setup = levelSetup;
    rings = ringCount;
    Engine::SceneManager::Register(0, "Level", [this](Engine::Scene&) { Build(); });
    Engine::SceneManager::Register(1, "MainMenu", [](Engine::Scene&) {});
    host.emplace(Engine::HeadlessHostOptions{.frameTime = setup.frameTime, .dataFolder = folder});
    ASSERT_TRUE(host->Start(0));
    // Subscribing has to wait for Start, because Build creates `visuals` there; `tiers` therefore
    // holds only changes raised after the start.
    tiers.clear();
    tierSubscription = visuals->TierChanged.Subscribe([this](int change, bool green) {
      // Only the plus is added by hand, since a negative number prints its own sign: 1 gives "+1
      // False", -1 gives "-1 False".
      tiers.push_back(Engine::Format("{0}{1} {2}", std::string(change > 0 ? "+" : ""), change, green));
    });
  }

  // Every ring's colour.
  std::vector<Engine::Color> RingColors() const {
    // The colours are copied, so a result taken before some frames can be compared with one taken
    // after them.
    std::vector<Engine::Color> colors;
    for (const Engine::SpriteRenderer* ring : ringRenderers) colors.push_back(ring->color);
    return colors;
  }

  int rings = 3;
  Digging::DiggingSpotDetectorVisuals* visuals = nullptr;
  Digging::DiggingVibrations* vibrations = nullptr;
  Engine::LineRenderer* rangeCircle = nullptr;
  std::vector<Engine::SpriteRenderer*> ringRenderers;
  std::vector<std::string> tiers;
  Engine::Subscription tierSubscription;

 private:
  // Not an override: the base Build is private and not virtual, and the lambda in StartVisualLevel
  // picks this one by name.
  void Build() {
    using Engine::Node;
    Node* spotList = Node::Create("Digging Spots");
    spots = spotList->AddComponent<Digging::DiggingSpots>();
    spots->maxAmountOfSpots = setup.maxSpots;
    spots->diggingSpotProto = {setup.depth, Digging::MakeDiggingSpotTemplate()};
    spots->centerOffset = setup.centerOffset;
    spots->area = setup.area;
    spots->objectRadius = setup.objectRadius;

    player = Node::Create("Player");
    movement = player->AddComponent<Corvane::Players::PlayerMovement>();
    animator = player->AddComponent<Engine::Animator>();
    model = Node::Create("Model", player);

    Node* visualsNode = Node::Create("Detector Visuals", player);
    visuals = visualsNode->AddComponent<Digging::DiggingSpotDetectorVisuals>();
    visuals->playerTransform = player;
    visuals->defaultColor = Unlit;
    visuals->activeColor = Lit;
    visuals->diggingSpotFound = Found;
    visuals->trackerVisual.clear();
    ringRenderers.clear();
    for (int i = 0; i < rings; ++i) {
      auto* ring = Node::Create("Ring", visualsNode)->AddComponent<Engine::SpriteRenderer>();
      ring->color = Engine::Color::White();
      ringRenderers.push_back(ring);
      // Both lists are filled in the same order, so entry i of RingColors belongs to entry i of
      // trackerVisual.
      visuals->trackerVisual.push_back(ring);
    }
    rangeCircle = Node::Create("Range", visualsNode)->AddComponent<Engine::LineRenderer>();
    visuals->attachedLineRenderer = rangeCircle;

    Node* detectorNode = Node::Create("Detector", player);
    detector = detectorNode->AddComponent<Digging::DiggingSpotDetector>();
    digging = player->AddComponent<Digging::Digging>();
    detector->digging = digging;
    detector->playerControls = movement;
    detector->attachedTransform = detectorNode;
    digging->diggingSpotDetector = detector;
    digging->playerControls = movement;
    digging->playerAnimator = animator;
    digging->diggingSpots = spots;
    digging->playerModel = model;
    digging->danceDelay = setup.danceDelay;
    // These links come late because the visuals are built before the two objects they point to.
    visuals->detector = detector;
    visuals->digging = digging;

    vibrations = player->AddComponent<Digging::DiggingVibrations>();
    vibrations->detector = detector;
    vibrations->visuals = visuals;
    vibrations->digging = digging;
    vibrations->closer = Closer;
    vibrations->farther = Farther;
    vibrations->diggingFinished = Finished;
    vibrations->hapticType = Engine::HapticPreset::HeavyImpact;  // periodic mode: never plays

    if (setup.timer) {
      // The timer gets the real vibrations built above; the handler in `setup.vibrations` is not
      // used in this level. `timer` is assigned only here, so use it only after a start with the
      // timer on.
      timer = Node::Create("Timer")->AddComponent<Digging::CountDownTimer>();
      timer->defaultDuration = setup.duration;
      timer->digging = digging;
      timer->playerMovement = movement;
      timer->diggingVibrations = vibrations;
      timer->diggingSpotDetector = detector;
    }
  }
};

}  // namespace Delvon::Testing
