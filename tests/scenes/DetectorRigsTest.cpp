// The detector's rings, range circle and vibrations and the running trail as the rigs put them
// on a character: around its feet and following it, lit from the innermost ring out, felt, and
// dust left behind a walk.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "TempFolder.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/host/HeadlessHost.h"
#include "engine/io/DataFolder.h"
#include "engine/io/WallClock.h"
#include "engine/physics/GroundCollider.h"
#include "engine/platform/Haptics.h"
#include "engine/visual/LineRenderer.h"
#include "engine/visual/ParticleSystem.h"
#include "engine/visual/SpriteRenderer.h"
#include "game/digging/Digging.h"
#include "game/digging/DiggingRegistration.h"
#include "game/digging/DiggingSpot.h"
#include "game/digging/DiggingSpotDetector.h"
#include "game/digging/DiggingSpots.h"
#include "game/digging/DiggingSpotDetectorVisuals.h"
#include "game/digging/DiggingVibrations.h"
#include "game/state/GameStateRegistration.h"
#include "generation/CellGrid.h"
#include "input/InputRegistration.h"
#include "player/PlayerInput.h"
#include "player/PlayerMovement.h"
#include "player/PlayerRegistration.h"
#include "scenes/CharacterRig.h"
#include "scenes/DetectorVisualsRig.h"
#include "scenes/DiggingRig.h"
#include "scenes/IslandGround.h"
#include "scenes/RunningTrailRig.h"
#include "scenes/WalkTestScene.h"

namespace {

using Delvon::Scenes::WalkTestLayout;
using Engine::CameraView;
using Engine::Color;
using Engine::HapticPreset;
using Engine::Node;
using Engine::Vector3;
using Engine::WorldQuad;

// Runs a small scene on a headless host: a ground, a character, the detector visuals, a digging
// rig with a single spot, and the running trail. SetUp registers the components and the scene
// builder before starting the host, since the start is what runs Build and fills the rig members.
// A test then moves the spot relative to the feet, teleports the character or steers it by hand,
// and runs frames so the components react. Results are read from ring colours, generated quads,
// recorded haptics and the particle count.
class DetectorRigs : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = DelvonTesting::MakeTempFolder("delvon-detector-rigs");
    ASSERT_FALSE(folder.empty());
    Engine::WallClock::SetSource([] { return Engine::WallClock::FromDateTime(2026, 6, 1, 10); });
    // The haptics record is static and outlives a test, so what an earlier test played must not
    // stay in it.
    Engine::Haptics::ClearPlayed();
    Delvon::RegisterGameState();
    Delvon::RegisterDigging();
    Delvon::RegisterPlayer();
    Delvon::RegisterInput();
    Engine::SceneManager::Register(0, "Rigs", [this](Engine::Scene&) { Build(); });
    host.emplace(Engine::HeadlessHostOptions{.dataFolder = folder});
    ASSERT_TRUE(host->Start(0));
  }

  void TearDown() override {
    // The host goes first, while the data folder it was started on and the replaced clock are
    // still in place.
    host.reset();
    Engine::WallClock::ResetSource();
    Engine::DataFolder::Reset();
    DelvonTesting::RemoveFolder(folder);
  }

  void Build() {
    using namespace Delvon::Scenes;
    auto* island = Node::Create("Island")->AddComponent<Engine::GroundCollider>(
        IslandWalkableArea(Gridwright::CellGrid(WalkTestLayout::Cells, WalkTestLayout::Cells, 1)));
    CharacterRigSettings characterSettings;
    characterSettings.position = WalkTestLayout::Start;
    characterSettings.ground = island;
    character = BuildCharacterRig(characterSettings);
    visuals = BuildDetectorVisualsRig({.character = &character});
    SpotsAsset spotsAsset;
    // With a single spot, index 0 is also the nearest one, so the distance given to PlaceSpot is
    // the one the detector reacts to.
    spotsAsset.MaxSpots = 1;
    spotsAsset.StartExclusion = 0;
    digging = BuildDiggingRig({.spots = spotsAsset,
                               .character = &character,
                               .areaCorner = {-30, 0, -30},
                               .areaSize = {10, 10}});  // far from the start; tests move the spot
    // Joins two finished rigs, so it has to come after both have been built.
    ConnectDetectorVisualsRig(visuals, digging);
    trail = BuildRunningTrailRig({.character = &character});
  }

  // Corners 0 and 2 are diagonally opposite, so their midpoint is the middle of the quad.
  static Vector3 Centre(const WorldQuad& q) { return (q.corners[0] + q.corners[2]) * 0.5f; }
  static std::vector<WorldQuad> Quads(const Engine::WorldDrawable& drawable) {
    std::vector<WorldQuad> quads;
    drawable.AppendQuads(quads, CameraView{});
    return quads;
  }
  Vector3 Feet() const { return character.character->Position(); }
  // The offset is taken from the feet at the moment of the call; the spot does not follow a
  // character that moves afterwards.
  void PlaceSpot(Vector3 offset) {
    Delvon::Digging::DiggingSpots::GetDiggingSpot(0)->GetNode().SetPosition(Feet() + offset);
  }

  std::filesystem::path folder;
  std::optional<Engine::HeadlessHost> host;
  Delvon::Scenes::CharacterRig character;
  Delvon::Scenes::DetectorVisualsRig visuals;
  Delvon::Scenes::DiggingRig digging;
  Engine::ParticleSystem* trail = nullptr;
};

TEST_F(DetectorRigs, RingsLieAroundTheFeetAndLightFromTheInnermostOut) {
  host->Frames(30);  // settled on the ground
  ASSERT_EQ(visuals.rings.size(), 3u);
  const auto& visualsSettings = *visuals.visuals;
  struct Step {
    float distance;
    std::vector<Color> rings;
  };
  // Each distance falls in a different band: 6 is outside the detection range of 5, so nothing
  // shows; at 4.5 all three rings appear with one lit; at 3 two are lit.
  const Step steps[] = {
      {6.0f, {Color::Clear(), Color::Clear(), Color::Clear()}},
      {4.5f, {visualsSettings.activeColor, visualsSettings.defaultColor, visualsSettings.defaultColor}},
      {3.0f, {visualsSettings.activeColor, visualsSettings.activeColor, visualsSettings.defaultColor}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.distance);
    PlaceSpot({step.distance, 0, 0});
    host->Frame();
    std::vector<Color> colors;
    float previousSize = 0;
    for (const Engine::SpriteRenderer* ring : visuals.rings) {
      colors.push_back(ring->color);
      // Strictly growing sizes prove that index 0 is the innermost ring, which gives the colour
      // order compared below its meaning.
      EXPECT_GT(ring->size.x, previousSize);  // innermost first
      previousSize = ring->size.x;
    }
    EXPECT_EQ(colors, step.rings);
  }
  // Lit rings are drawn flat around the feet, and follow the character.
  for (Vector3 to : {WalkTestLayout::Start, Vector3{16, 0, 8}}) {
    // The spot stays where the last step left it, yet the innermost ring must still be lit after
    // each teleport for the colour checks below.
    character.movement->TeleportTo(to);
    host->Frame();
    // The dark outline's two copies (grown and shrunk), then the ring over them.
    const auto quads = Quads(*visuals.rings[0]);
    ASSERT_EQ(quads.size(), 3u);
    for (const WorldQuad& quad : quads) {
      const Vector3 centre = Centre(quad);
      EXPECT_NEAR((Vector3(centre.x, 0, centre.z) - Vector3(Feet().x, 0, Feet().z)).Magnitude(), 0.0f, 2e-3f);
      EXPECT_NEAR(centre.y - Feet().y, 0.06f, 2e-3f);
      // The centre's height is the average of these two corners, so both matching it means the
      // quad does not tilt along that diagonal.
      EXPECT_NEAR(quad.corners[0].y, centre.y, 1e-4f);
      EXPECT_NEAR(quad.corners[2].y, centre.y, 1e-4f);
    }
    EXPECT_EQ(quads.back().color, visualsSettings.activeColor);
    // The outline's alpha is scaled by the ring's own, so a fainter ring gets an equally fainter
    // outline.
    EXPECT_EQ(quads[0].color.a, Delvon::Scenes::DetectorVisualsRigSettings{}.ringOutlineColor.a * visualsSettings.activeColor.a);
  }
}

TEST_F(DetectorRigs, TheRangeCircleRingsTheCharacterAtTheDetectionRange) {
  host->Frames(2);
  for (Vector3 to : {WalkTestLayout::Start, Vector3{8, 0, 16}}) {
    character.movement->TeleportTo(to);
    host->Frame();
    const auto quads = Quads(*visuals.rangeCircle);
    ASSERT_EQ(quads.size(), 50u);
    for (const WorldQuad& q : quads) {
      // With 50 equal segments the middle lies at 5 * cos(pi / 50), about 4.99, which is within
      // the 0.02 tolerance.
      const Vector3 from = Feet(), at = Centre(q);
      // A segment's middle lies just inside the circle through its ends.
      EXPECT_NEAR(Vector3(at.x - from.x, 0, at.z - from.z).Magnitude(), 5.0f, 0.02f);
    }
  }
}

TEST_F(DetectorRigs, ReachingASpotIsFeltAndSoIsTheDigStartingAndEnding) {
  host->Frames(30);
  Delvon::Digging::DiggingSpots::GetDiggingSpot(0)->Depth = 0.1f;
  // Cleared after the settling frames, so the list compared at the end holds only what the
  // approach and the dig played.
  Engine::Haptics::ClearPlayed();
  PlaceSpot({3.0f, 0, 0});  // two rings
  // This frame lets the detector register the two-ring stage before the spot jumps into reach.
  host->Frame();
  PlaceSpot({1.0f, 0, 0});  // in reach
  host->Frame();
  EXPECT_EQ(visuals.rings[2]->color, visuals.visuals->diggingSpotFound);
  EXPECT_TRUE(digging.digging->IsDigging());
  ASSERT_TRUE(host->RunUntil([&] { return !digging.digging->IsDigging(); }, 60));
  // The whole list is compared in order, so a missing, repeated or swapped vibration fails; the
  // two equal light impacts count separately.
  EXPECT_EQ(Engine::Haptics::Played(),
            (std::vector<HapticPreset>{HapticPreset::LightImpact, HapticPreset::LightImpact,
                                       HapticPreset::SoftImpact, HapticPreset::MediumImpact}));
}

TEST_F(DetectorRigs, AWalkLeavesDustBehindAndStandingStillLetsItSettle) {
  ASSERT_EQ(character.input->runningTrail, trail);
  host->Frames(30);
  // While disabled, the component does not steer by itself, so the direct calls before each frame
  // are the only steering.
  character.input->SetEnabled(false);  // steered by hand: straight along +Z
  const float startZ = Feet().z;
  for (int i = 0; i < 40; ++i) {
    character.input->HandleCharacterInput(1.0f, 0.0f);
    host->Frame();
  }
  // Without real progress the bounds on the dust below would say little about it trailing behind.
  ASSERT_GT(Feet().z, startZ + 2.0f);
  EXPECT_TRUE(trail->IsPlaying());
  const auto quads = Quads(*trail);
  ASSERT_FALSE(quads.empty());
  for (const WorldQuad& q : quads) {
    EXPECT_LT(Centre(q).z, Feet().z);   // behind the character
    // One unit of slack allows for dust that appears slightly behind the starting point.
    EXPECT_GT(Centre(q).z, startZ - 1);  // along the way it came
  }
  // Zero input is passed on each frame because the disabled component will not report the stop
  // itself; the 60 frames also give the remaining dust time to expire.
  for (int i = 0; i < 60; ++i) {
    character.input->HandleCharacterInput(0.0f, 0.0f);
    host->Frame();
  }
  EXPECT_FALSE(trail->IsPlaying());
  EXPECT_EQ(trail->ParticleCount(), 0u);
}

}  // namespace
