// The hint rig in a level built like the real one (island, character, digging): the markers
// over a spot the character walks up to, and the guide trails.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "TempFolder.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/host/HeadlessHost.h"
#include "engine/io/WallClock.h"
#include "engine/visual/ParticleSystem.h"
#include "game/digging/DiggingSpot.h"
#include "game/digging/DiggingSpots.h"
#include "game/hints/DiggingSpotHint.h"
#include "game/hints/TreasureGuideManager.h"
#include "game/hints/TreasureGuider.h"
#include "player/PlayerMovement.h"
#include "scenes/CharacterRig.h"
#include "scenes/DiggingRig.h"
#include "scenes/GameRegistration.h"
#include "scenes/HintRig.h"
#include "scenes/IslandRig.h"
#include "scenes/LevelAssets.h"

namespace {

using namespace Delvon::Scenes;
using Delvon::Digging::DiggingSpots;
using Engine::Vector3;

// Builds the island, character, digging and hint rigs from the shipped level asset inside a
// headless host, then checks the hint components after running frames. SetUp fixes the random seed
// and the clock before the host starts, so the spots come out the same each time, and Build fills
// the rig members while the host loads its scene.
class HintRigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = DelvonTesting::MakeTempFolder("delvon-hints");
    ASSERT_FALSE(folder.empty());
    std::string error;
    // Build reads LevelAssets::Current() while the host starts, so the asset has to be loaded
    // before that. The loader's message is printed if it fails.
    ASSERT_TRUE(LevelAssets::Load(&error)) << error;
    Delvon::RegisterGame();
    // Seeded before Start because the island and its spots are generated while the scene is built;
    // seeding later would leave their layout to chance.
    Engine::Random::InitState(1);
    Engine::WallClock::StartAt(*Engine::WallClock::ParseIso("2026-06-01T10:00:00"));
    Engine::SceneManager::Register(0, "Level", [this](Engine::Scene&) { Build(); });
    host.emplace(Engine::HeadlessHostOptions{.dataFolder = folder});
    ASSERT_TRUE(host->Start());
    host->Frame();
    // Both tests need spots on the island, and the trail test is only worth its name with several
    // of them.
    ASSERT_GT(DiggingSpots::GetDiggingSpotCount(), 1);
  }
  void TearDown() override {
    // The host is destroyed before its data folder is deleted, so it cannot write into a folder
    // that is gone.
    host.reset();
    DelvonTesting::RemoveFolder(folder);
  }

  std::filesystem::path folder;
  std::optional<Engine::HeadlessHost> host;
  CharacterRig character;
  DiggingRig digging;
  HintRig hints;

 private:
  // The order follows the data: the island yields the start, the ground and the area for spots,
  // the character stands on that ground, digging takes the character and the area, and the hints
  // take parts of both.
  void Build() {
    const LevelAsset& asset = LevelAssets::Current();
    const IslandRig island = BuildIslandRig({.island = asset.Island, .spotMargin = asset.Spots.AreaMargin});
    CharacterRigSettings characterSettings;
    characterSettings.position = island.start;
    characterSettings.ground = island.ground;
    character = BuildCharacterRig(characterSettings);
    // The character's node is passed as excluded and its rig by address, so the character must
    // already be built, and in the member rather than a local.
    digging = BuildDiggingRig({.spots = asset.Spots,
                               .detector = asset.Detector,
                               .energy = asset.Energy,
                               .character = &character,
                               .areaCorner = island.spotAreaCorner,
                               .areaSize = island.spotAreaSize,
                               .excluded = {character.character}});
    hints = BuildHintRig({.digging = digging.digging, .spots = digging.spots, .character = character.character});
  }
};

TEST_F(HintRigTest, TheMarkersPopUpOverASpotTheCharacterComesNear) {
  // The character has not been moved yet, so both markers must still be hidden; otherwise finding
  // them active later would prove nothing.
  EXPECT_FALSE(hints.cross->IsActiveSelf());
  EXPECT_FALSE(hints.arrow->IsActiveSelf());
  EXPECT_EQ(hints.hint->KnownSpots().size(), static_cast<size_t>(DiggingSpots::GetDiggingSpotCount()));
  // Just inside the hint distance, outside the detector's reach to dig.
  const Vector3 spot = DiggingSpots::GetDiggingSpot(0)->Position();
  // The shift is along x only, so the character's x differs from the spot's by 3. The cross
  // matching spot.x further down therefore shows that it stands over the spot and not over the
  // character.
  character.movement->TeleportTo({spot.x + 3.0f, 0, spot.z});
  // Enough frames for the pop-up to run to its end: the scale is compared exactly with one, which
  // a marker still growing would fail.
  host->Frames(30);
  ASSERT_TRUE(hints.hint->HintsVisible());
  EXPECT_TRUE(hints.cross->IsActiveSelf());
  EXPECT_EQ(hints.cross->LocalScale(), Vector3::One());
  EXPECT_EQ(hints.cross->Position().x, spot.x);
  EXPECT_EQ(hints.arrow->Position().z, spot.z);
  EXPECT_GT(hints.arrow->Position().y, 1.0f);
}

TEST_F(HintRigTest, EachRemainingSpotGetsAVisibleTrailFromTheCharacter) {
  const int spots = DiggingSpots::GetDiggingSpotCount();
  // One guider per spot, checked with an assert because the loop below indexes the guiders by spot
  // number.
  ASSERT_EQ(hints.guides->Guiders().size(), static_cast<size_t>(spots));
  // Guiding is started by hand here; the frames after it give the particle systems time to emit.
  hints.guides->StartGuiding();
  host->Frames(30);
  for (int i = 0; i < spots; ++i) {
    SCOPED_TRACE(i);
    const TreasureGuider& guider = hints.guides->Guiders()[static_cast<size_t>(i)].Get();
    EXPECT_TRUE(guider.IsGuiding());
    EXPECT_TRUE(guider.attachedParticleSystem->IsActiveAndEnabled());
    // Being active is not enough for a trail to be seen, so a fair number of live particles is
    // asked for as well.
    EXPECT_GT(guider.attachedParticleSystem->ParticleCount(), 10u);
    EXPECT_GT(guider.GetNode().Position().y, 0.0f);  // above the ground
  }
}

}  // namespace
