/*
 * Builds and runs a level inside the test process, with helpers to move spots, advance frames and
 * log events. SetUp prepares the process-wide state once per test. StartLevel can then be called
 * repeatedly: each call quits the old run, stores the setup and lets Build create and wire the
 * scene from it. Build fills the member pointers, so they are usable only after a start, and
 * RecordEvents must be repeated after each start because it subscribes to that run's objects.
 * TearDown quits the run before it undoes the clock and the folder.
 */
#pragma once
// A small digging level on the headless host: the character (movement without a motor,
// animator, model, detector, digging controller, optional energy drainer), the spot list, and
// optionally the treasure generator with its fountain and the level timer. Spots are placed
// far from the character (around (100, 0, 100)) and tests move the ones they need. Game state
// and digging are registered, the data folder is a fresh temp folder and the wall clock is fixed.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/host/HeadlessHost.h"
#include "engine/io/DataFolder.h"
#include "engine/io/WallClock.h"
#include "engine/math/Format.h"
#include "engine/platform/Haptics.h"
#include "engine/visual/Animator.h"
#include "game/digging/CountDownTimer.h"
#include "game/digging/Digging.h"
#include "game/digging/DiggingRegistration.h"
#include "game/digging/DiggingSpotDetector.h"
#include "game/digging/DiggingSpots.h"
#include "game/digging/LevelEndHandler.h"
#include "game/digging/PlayerEnergyDrainer.h"
#include "game/state/GameStateRegistration.h"
#include "game/treasures/TreasureFountain.h"
#include "game/treasures/TreasureGenerator.h"
#include "player/PlayerMovement.h"
#include "player/PlayerRegistration.h"

namespace Delvon::Testing {

// The defaults give one distant spot and no drainer, treasure or timer, so a test sets only what
// it is about.
struct LevelSetup {
  // A quarter second is exact in binary, so times summed over frames can be compared without a
  // tolerance: 14.75 less nine frames is exactly 12.5.
  float frameTime = 0.25f;
  // Spot list.
  int maxSpots = 1;
  // Measured in the same unit as a spot's Progress, which gains 0.25 per frame at the default
  // frame time. Depth 2 takes eight steps, and the default 9 takes 36, long enough to interrupt a
  // dig.
  float depth = 9;
  Engine::Vector2 area{40, 40};
  float objectRadius = 2;
  // Keeps spots that no test has moved far outside the detector's range of 5.
  Engine::Vector3 centerOffset{100, 0, 100};
  std::optional<Engine::Vector3> excludedObject;  // one excluded object at this position
  float minDistanceToPlayer = 0;
  float danceDelay = 0.5f;
  // Energy drainer.
  bool drainer = false;
  float constantDrain = 0;
  // Treasure generator and fountain (at (0, 0, 10), sucking into (0, 1, 12)).
  bool treasure = false;
  // With the single default spot the whole total belongs to it. A dig cut off at progress 1 of
  // depth 9 pays 100 / 9, which comes out as 11 coins.
  int totalValue = 100;
  int fountainAmount = 10;
  float fountainDuration = 0.5f;
  float fountainEndTime = 0.5f;
  float fountainRecallTime = 0.5f;
  // Level timer.
  bool timer = false;
  float duration = 90;
  // Not owned. The handler must live until the host is reset, which a member of the test's fixture
  // does, as TearDown runs before members are destroyed. Used only when `timer` is on.
  Digging::ILevelEndHandler* vibrations = nullptr;
};

class DiggingLevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = DelvonTesting::MakeTempFolder("delvon-digging");
    // A fatal failure here makes GoogleTest skip the test body, so no level starts without its
    // folder.
    ASSERT_FALSE(folder.empty());
    // The source reads `clock` on each call, so time stands still until a test writes that member.
    Engine::WallClock::SetSource([this] { return clock; });
    // Played haptics are recorded outside the fixture, so those of an earlier test would otherwise
    // be counted in this one.
    Engine::Haptics::ClearPlayed();
    RegisterGameState();
    RegisterDigging();
    RegisterPlayer();
  }

  void TearDown() override {
    // The host goes first, so whatever runs while it quits still finds the clock source and the
    // data folder. The source captures this fixture and has to be reset before the fixture is
    // gone.
    host.reset();
    Engine::WallClock::ResetSource();
    Engine::DataFolder::Reset();
    DelvonTesting::RemoveFolder(folder);
  }

  // Starts a new app run whose first scene is the level (a run still going is quit first).
  void StartLevel(const LevelSetup& levelSetup) {
    host.reset();
    // Stored before Start, because Build takes no arguments and reads everything from this copy.
    setup = levelSetup;
    Engine::SceneManager::Register(0, "Level", [this](Engine::Scene&) { Build(); });
    Engine::SceneManager::Register(1, "MainMenu", [](Engine::Scene&) {});
    // The folder belongs to the test and not to the run, so a second start in one test is given
    // the same one.
    host.emplace(Engine::HeadlessHostOptions{.frameTime = setup.frameTime, .dataFolder = folder});
    // Build has run and the spots are placed when this returns, so tests can move spots before the
    // first frame.
    ASSERT_TRUE(host->Start(0));
  }

  static Digging::DiggingSpot* Spot(int index) { return Digging::DiggingSpots::GetDiggingSpot(index); }
  static int SpotCount() { return Digging::DiggingSpots::GetDiggingSpotCount(); }
  // The spot is used unchecked, so the index must be that of a spot still in the list.
  static void MoveSpot(int index, Engine::Vector3 position) { Spot(index)->GetNode().SetPosition(position); }

  // Records the controller's and the spot list's events as lines ("state True", "dug 0.25",
  // "progress 0.5", "count 0", "removed") in `events`, from scratch.
  void RecordEvents() {
    events.clear();
    // Without this a second call would log each event twice. It also drops subscriptions a test
    // has added to the same list, so those must be made after this call.
    subscriptions.clear();
    subscriptions.push_back(digging->DiggingStateChanged.Subscribe(
        [this](bool on, Engine::Vector3) { events.push_back(Engine::Format("state {0}", on)); }));
    subscriptions.push_back(digging->DugAmount.Subscribe(
        [this](float amount) { events.push_back(Engine::Format("dug {0}", amount)); }));
    subscriptions.push_back(digging->DiggingProgressChanged.Subscribe(
        [this](float progress) { events.push_back(Engine::Format("progress {0}", progress)); }));
    subscriptions.push_back(spots->DiggingSpotCountChanged.Subscribe(
        [this](int count) { events.push_back(Engine::Format("count {0}", count)); }));
    subscriptions.push_back(
        spots->DiggingSpotRemoved.Subscribe([this](Engine::Vector3) { events.push_back("removed"); }));
  }

  void Frames(int count) { host->Frames(count); }

  std::filesystem::path folder;
  std::int64_t clock = Engine::WallClock::FromDateTime(2026, 6, 1, 10);
  std::optional<Engine::HeadlessHost> host;
  LevelSetup setup;

  // The scene owns these objects; the pointers hold until the host is reset. `excluded`,
  // `drainer`, `generator`, `fountain`, `chest` and `timer` are filled only when the setup asks
  // for them.
  Engine::Node* player = nullptr;
  Engine::Node* model = nullptr;
  Engine::Node* excluded = nullptr;
  Corvane::Players::PlayerMovement* movement = nullptr;
  Engine::Animator* animator = nullptr;
  Digging::DiggingSpots* spots = nullptr;
  Digging::DiggingSpotDetector* detector = nullptr;
  Digging::Digging* digging = nullptr;
  PlayerEnergyDrainer* drainer = nullptr;
  Treasures::TreasureGenerator* generator = nullptr;
  Treasures::TreasureFountain* fountain = nullptr;
  Engine::Node* chest = nullptr;
  Digging::CountDownTimer* timer = nullptr;

  std::vector<std::string> events;
  std::vector<Engine::Subscription> subscriptions;

 private:
  void Build() {
    using Engine::Node;
    if (setup.excludedObject) {
      excluded = Node::Create("Excluded");
      excluded->SetPosition(*setup.excludedObject);
    }
    Node* spotList = Node::Create("Digging Spots");
    spots = spotList->AddComponent<Digging::DiggingSpots>();
    spots->maxAmountOfSpots = setup.maxSpots;
    spots->diggingSpotProto = {setup.depth, Digging::MakeDiggingSpotTemplate()};
    if (excluded) spots->excludedObjects.push_back(excluded);
    spots->minDistanceToPlayer = setup.minDistanceToPlayer;
    spots->centerOffset = setup.centerOffset;
    spots->area = setup.area;
    spots->objectRadius = setup.objectRadius;

    player = Node::Create("Player");
    movement = player->AddComponent<Corvane::Players::PlayerMovement>();
    animator = player->AddComponent<Engine::Animator>();
    model = Node::Create("Model", player);
    Node* detectorNode = Node::Create("Detector", player);
    detector = detectorNode->AddComponent<Digging::DiggingSpotDetector>();
    digging = player->AddComponent<Digging::Digging>();
    // The detector and the controller point at each other, so both are created before either is
    // wired.
    detector->digging = digging;
    detector->playerControls = movement;
    detector->attachedTransform = detectorNode;
    digging->diggingSpotDetector = detector;
    digging->playerControls = movement;
    digging->playerAnimator = animator;
    digging->diggingSpots = spots;
    digging->playerModel = model;
    digging->danceDelay = setup.danceDelay;
    if (setup.drainer) {
      drainer = player->AddComponent<PlayerEnergyDrainer>();
      drainer->constantDrain = setup.constantDrain;
      drainer->digging = digging;
      drainer->playerAnimator = animator;
      drainer->playerMovement = movement;
    }

    if (setup.treasure) {
      Node* treasureNode = Node::Create("Treasure");
      treasureNode->SetPosition({0, 0, 10});
      // The chest is a bare node: the fountain needs only its position, as the place the treasure
      // is drawn to.
      chest = Node::Create("Chest");
      chest->SetPosition({0, 1, 12});
      fountain = treasureNode->AddComponent<Treasures::TreasureFountain>();
      fountain->attachedTransform = treasureNode;
      fountain->endPositions = chest;
      fountain->protoBall = Treasures::MakeTreasureObjectTemplate();
      fountain->angle = 60;
      fountain->customGravity = 5;
      fountain->duration = setup.fountainDuration;
      fountain->amount = setup.fountainAmount;
      fountain->force = 4;
      fountain->endTime = setup.fountainEndTime;
      fountain->recallTime = setup.fountainRecallTime;
      fountain->haptic = Engine::HapticPreset::Success;
      generator = treasureNode->AddComponent<Treasures::TreasureGenerator>();
      generator->digging = digging;
      generator->treasureFountain = fountain;
      generator->totalValueForLevel = setup.totalValue;
    }

    if (setup.timer) {
      Node* timerNode = Node::Create("Timer");
      timer = timerNode->AddComponent<Digging::CountDownTimer>();
      timer->defaultDuration = setup.duration;
      timer->digging = digging;
      timer->playerMovement = movement;
      // Null unless the test supplies a handler in its setup.
      timer->diggingVibrations = setup.vibrations;
      timer->diggingSpotDetector = detector;
    }
  }
};

}  // namespace Delvon::Testing
