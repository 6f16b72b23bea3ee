// The guide trails: one guider per spot, started by the button, stopped 8 s after a press or
// when a dig ends.
#include <vector>

#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/visual/ParticleSystem.h"
#include "game/digging/DiggingLevelFixture.h"
#include "game/hints/TreasureGuideManager.h"
#include "game/hints/TreasureGuider.h"

namespace {

using Engine::Node;
using Engine::Vector3;

// The tests drive a manager that owns one guider per digging spot and sends each from the
// character to its spot. StartGuides builds the level, moves the spots to known places and creates
// the manager; every test calls it first, since the helpers read the manager and its guiders.
// Presses are made by calling StartGuiding and digs by calling SetDiggingState, so time passes
// only through Frames, at 0.1 s each. Guiding, the particle trail and the travel are checked
// separately because a stop ends the first two and leaves the third running.
constexpr float GuiderHeight = 0.5f;

// The template's height differs from that of the character (0) and of the spots (-0.37), so a
// guider that copied either one's y would fail the position checks. The cooldown of 2 is the 2
// added to the game time in the NextSpawnTime checks.
Engine::Template<TreasureGuider> GuiderTemplate() {
  return {"Guider", [](Node& root) {
            root.SetLocalPosition({0, GuiderHeight, 0});
            auto* trail = root.AddComponent<Engine::ParticleSystem>();
            auto* guider = root.AddComponent<TreasureGuider>();
            guider->attachedParticleSystem = trail;
            guider->cooldown = 2;
            return guider;
          }};
}

class GuideTest : public Delvon::Testing::DiggingLevelTest {
 protected:
  // Three spots, the character at (1, 0, 1); 0.1 s frames.
  void StartGuides() {
    Delvon::Testing::LevelSetup level;
    level.frameTime = 0.1f;
    level.maxSpots = 3;
    StartLevel(level);
    ASSERT_EQ(SpotCount(), 3);
    // With the detector off, standing near a spot starts no dig; the tests alone decide when one
    // starts or ends.
    detector->SetEnabled(false);
    for (int i = 0; i < 3; ++i) MoveSpot(i, {10.0f * static_cast<float>(i + 1), -0.37f, 5});
    player->SetPosition({1, 0, 1});
    // The references are filled in while the template builds the node, so they are in place before
    // the manager's first frame, when it makes the guiders.
    manager = Engine::Template<TreasureGuideManager>("Guides", [this](Node& root) {
                auto* m = root.AddComponent<TreasureGuideManager>();
                m->proto = GuiderTemplate();
                m->diggingSpots = spots;
                m->digging = digging;
                m->playerTransform = player;
                return m;
              }).Instantiate();
    Frames(1);
    ASSERT_EQ(manager->Guiders().size(), 3u);
  }

  TreasureGuider& Guider(int i) const { return manager->Guiders()[static_cast<size_t>(i)].Get(); }
  bool Trailing(int i) const { return Guider(i).attachedParticleSystem->IsPlaying(); }
  int GuidingCount() const {
    int count = 0;
    // The fixed bound of 3 relies on the guider count asserted in StartGuides, and it holds after
    // a spot is removed because the guider list does not shrink.
    for (int i = 0; i < 3; ++i) count += Guider(i).IsGuiding() ? 1 : 0;
    return count;
  }

  TreasureGuideManager* manager = nullptr;
};

TEST_F(GuideTest, OneStoppedGuiderIsMadePerSpotAtStart) {
  StartGuides();
  EXPECT_EQ(manager->TreasureCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(Guider(i).IsGuiding());
    EXPECT_FALSE(Trailing(i));
    EXPECT_EQ(Guider(i).NextSpawnTime(), Engine::Time::GameTime() + 2);  // stopped at start
  }
}

TEST_F(GuideTest, APressSendsEachGuiderFromTheCharacterToItsSpotAtItsOwnHeight) {
  StartGuides();
  manager->StartGuiding();
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(Guider(i).IsGuiding());
    EXPECT_TRUE(Trailing(i));
    // No frame has run since the press, so the jump to the character happens inside StartGuiding:
    // x and z are the character's, y is the guider's own.
    EXPECT_EQ(Guider(i).GetNode().Position(), (Vector3{1, GuiderHeight, 1}));
  }
  // 41 frames make 4.1 s, one frame more than the move, so rounding in the summed frame times
  // cannot leave it just short of the end.
  Frames(41);  // the 4 s move
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(Guider(i).GetNode().Position(), (Vector3{10.0f * static_cast<float>(i + 1), GuiderHeight, 5}));
}

TEST_F(GuideTest, TwoPressesFiveSecondsApartStopEightSecondsAfterTheFirst) {
  StartGuides();
  const float first = Engine::Time::GameTime();
  manager->StartGuiding();
  Frames(50);
  ASSERT_EQ(GuidingCount(), 3);
  manager->StartGuiding();
  const float second = Engine::Time::GameTime();
  ASSERT_NEAR(second - first, 5.0f, 1e-3f);
  int frames = 0;
  // The limit of 100 frames, 10 s, ends the loop even if the guiders never stop, and the check
  // after it then fails.
  while (GuidingCount() > 0 && frames < 100) {
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(GuidingCount(), 0);
  // A second press that restarted the countdown would stop the guiders near 13 s instead of 8. The
  // tolerance is one frame, as a stop can only be seen at a frame step, plus a little for
  // rounding.
  EXPECT_NEAR(Engine::Time::GameTime() - first, 8.0f, 0.1f + 1e-3f);  // 3 s after the second press
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(Trailing(i));
    EXPECT_EQ(Guider(i).NextSpawnTime(), Engine::Time::GameTime() + 2);
  }
}

TEST_F(GuideTest, ADigEndingStopsTheTrailsAtOnceButNotTheirTravel) {
  StartGuides();
  manager->StartGuiding();
  Frames(10);
  digging->SetDiggingState(true, Spot(0)->Position());
  EXPECT_EQ(GuidingCount(), 3);  // a dig starting stops nothing
  digging->SetDiggingState(false, Spot(0)->Position());
  EXPECT_EQ(GuidingCount(), 0);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Trailing(i));
  // With the 10 frames before the dig this makes 41, enough to finish the 4 s move.
  Frames(31);
  EXPECT_EQ(Guider(2).GetNode().Position(), (Vector3{30, GuiderHeight, 5}));  // the unseen guider got there
}

TEST_F(GuideTest, AfterADigTheGuidersBeyondTheSpotsLeftStayIdle) {
  StartGuides();
  spots->RemovePosition(Spot(0));  // now two spots: the old second and third
  // Ending a dig is what brings the manager's count down to the two spots left; the position
  // passed does not matter here.
  digging->SetDiggingState(false, {});
  EXPECT_EQ(manager->TreasureCount(), 2);
  ASSERT_EQ(manager->Guiders().size(), 3u);
  manager->StartGuiding();
  EXPECT_TRUE(Guider(0).IsGuiding());
  EXPECT_TRUE(Guider(1).IsGuiding());
  EXPECT_FALSE(Guider(2).IsGuiding());
  EXPECT_FALSE(Trailing(2));
  Frames(41);
  // Guider 0 belongs to index 0, which is now the old second spot.
  EXPECT_EQ(Guider(0).GetNode().Position(), (Vector3{20, GuiderHeight, 5}));
  EXPECT_EQ(Guider(1).GetNode().Position(), (Vector3{30, GuiderHeight, 5}));
}

}  // namespace
