// The hint markers over the nearest known spot: the strict distance, the pops, and the spots
// that leave the list when a dig starts.
#include <vector>

#include "engine/core/Template.h"
#include "game/digging/DiggingLevelFixture.h"
#include "game/hints/DiggingSpotHint.h"

namespace {

using Engine::Node;
using Engine::Vector3;

// Counts its node's deactivations and reactivations.
class ActivationRecorder : public Engine::Component {
 public:
  int enabled = 0;
  int disabled = 0;
  void OnEnabled() override { ++enabled; }
  void OnDisabled() override { ++disabled; }
};

class HintTest : public Delvon::Testing::DiggingLevelTest {
 protected:
  // Three spots on the X axis at 10, 20 and 30, the character at the origin; 0.05 s frames.
  void StartHints() {
    Delvon::Testing::LevelSetup level;
    level.frameTime = 0.05f;
    level.maxSpots = 3;
    StartLevel(level);
    ASSERT_EQ(SpotCount(), 3);
    detector->SetEnabled(false);  // digs start only when a test says so
    for (int i = 0; i < 3; ++i) MoveSpot(i, {10.0f * static_cast<float>(i + 1), 0, 0});
    hint = Engine::Template<DiggingSpotHint>("Hints", [this](Node& root) {
             cross = Node::Create("Cross", &root);
             arrow = Node::Create("Arrow", &root);
             crossRecorder = cross->AddComponent<ActivationRecorder>();
             auto* h = root.AddComponent<DiggingSpotHint>();
             h->digging = digging;
             h->playerTransform = player;
             h->xHint = cross;
             h->arrowHint = arrow;
             h->arrowHeight = 2.5f;
             h->hintDistance = 4;
             return h;
           }).Instantiate();
    Frames(1);  // the spots announce themselves
  }

  // Enough frames for a pop to end.
  void Pop() { Frames(8); }

  DiggingSpotHint* hint = nullptr;
  Node* cross = nullptr;
  Node* arrow = nullptr;
  ActivationRecorder* crossRecorder = nullptr;
};

TEST_F(HintTest, TheMarkersStartHiddenAndTheAnnouncedSpotsAreKnownInOrder) {
  StartHints();
  EXPECT_FALSE(cross->IsActiveSelf());
  EXPECT_FALSE(arrow->IsActiveSelf());
  ASSERT_EQ(hint->KnownSpots().size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(hint->KnownSpots()[static_cast<size_t>(i)].TryGet(), Spot(i));
}

TEST_F(HintTest, TheMarkersShowOnlyWhileTheNearestSpotIsStrictlyCloserThanTheHintDistance) {
  StartHints();
  struct Case {
    float playerX;
    bool visible;
  };
  const Case cases[] = {
      {6.5f, true},   // 3.5 from the first spot
      {6.0f, false},  // exactly 4: hidden
      {24.0f, false}, // 4 from the second and the third
      {16.5f, true},  // 3.5 from the second
      {5.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playerX);
    player->SetPosition({c.playerX, 0, 0});
    Frames(1);
    EXPECT_EQ(hint->HintsVisible(), c.visible);
    Pop();
    EXPECT_EQ(cross->IsActiveSelf(), c.visible);
    EXPECT_EQ(arrow->IsActiveSelf(), c.visible);
    EXPECT_EQ(cross->LocalScale(), c.visible ? Vector3::One() : Vector3::Zero());
  }
}

TEST_F(HintTest, TheCrossLiesOnTheNearestSpotAndTheArrowFloatsAboveIt) {
  StartHints();
  MoveSpot(1, {20, -0.37f, 3});
  player->SetPosition({18, 0, 1});
  Frames(1);
  EXPECT_EQ(cross->Position(), (Vector3{20, 0.1f, 3}));
  EXPECT_EQ(arrow->Position(), (Vector3{20, 2.5f, 3}));
}

TEST_F(HintTest, OfTwoSpotsEquallyNearTheEarlierIsHintedAndTakenWhenADigStarts) {
  StartHints();
  MoveSpot(0, {10, 0, 2});
  MoveSpot(1, {10, 0, -2});
  player->SetPosition({8, 0, 0});
  Frames(1);
  EXPECT_EQ(cross->Position(), (Vector3{10, 0.1f, 2}));
  digging->SetDiggingState(true, Spot(1)->Position());
  ASSERT_EQ(hint->KnownSpots().size(), 2u);
  EXPECT_EQ(hint->KnownSpots()[0].TryGet(), Spot(1));
}

TEST_F(HintTest, ADigStartHidesTheMarkersAndDropsTheNearestKnownSpotWhicheverIsDug) {
  StartHints();
  player->SetPosition({8, 0, 0});  // nearest: the first spot
  Frames(1);
  Pop();
  ASSERT_TRUE(hint->HintsVisible());
  Delvon::Digging::DiggingSpot* first = Spot(0);
  Delvon::Digging::DiggingSpot* second = Spot(1);
  digging->SetDiggingState(true, second->Position());  // not the nearest one
  EXPECT_FALSE(hint->HintsVisible());
  ASSERT_EQ(hint->KnownSpots().size(), 2u);
  EXPECT_EQ(hint->KnownSpots()[0].TryGet(), second);  // the dug spot stays a hint target
  digging->SetDiggingState(false, second->Position());  // a dig ending changes nothing
  EXPECT_EQ(hint->KnownSpots().size(), 2u);
  // The dropped spot is never hinted again, even with the character beside it.
  player->SetPosition({10.5f, 0, 0});
  Frames(1);
  Pop();
  EXPECT_FALSE(hint->HintsVisible());
  EXPECT_FALSE(cross->IsActiveSelf());
  EXPECT_NE(hint->KnownSpots()[0].TryGet(), first);
}

TEST_F(HintTest, ShowingAgainWithinAPopCompletesTheHideAtOnceThenGrowsTheMarkersAnew) {
  StartHints();
  player->SetPosition({8, 0, 0});
  Frames(1);
  Pop();
  ASSERT_EQ(cross->LocalScale(), Vector3::One());
  const int disabledBefore = crossRecorder->disabled;
  player->SetPosition({0, 0, 0});  // hide...
  Frames(3);
  ASSERT_TRUE(cross->IsActiveSelf());  // ...still shrinking
  const float shrinking = cross->LocalScale().x;
  EXPECT_GT(shrinking, 0.0f);
  EXPECT_LT(shrinking, 1.0f);
  player->SetPosition({8, 0, 0});  // ...and show again before it ends
  Frames(1);
  EXPECT_EQ(crossRecorder->disabled, disabledBefore + 1);  // the hide completed: switched off
  EXPECT_TRUE(cross->IsActiveSelf());                      // and on again for the show
  EXPECT_TRUE(arrow->IsActiveSelf());
  EXPECT_EQ(cross->LocalScale(), Vector3::Zero());  // growing from nothing, from the next step
  Frames(2);
  EXPECT_GT(cross->LocalScale().x, 0.0f);
  Pop();
  EXPECT_EQ(cross->LocalScale(), Vector3::One());
  EXPECT_EQ(arrow->LocalScale(), Vector3::One());
}

TEST_F(HintTest, HidingAgainWithinAPopCompletesTheGrowthFirst) {
  StartHints();
  player->SetPosition({8, 0, 0});
  Frames(3);  // growing
  ASSERT_LT(cross->LocalScale().x, 1.0f);
  player->SetPosition({0, 0, 0});
  Frames(1);
  EXPECT_FALSE(hint->HintsVisible());
  EXPECT_TRUE(cross->IsActiveSelf());
  EXPECT_EQ(cross->LocalScale(), Vector3::One());  // grown at once; the shrink starts next step
  Pop();
  EXPECT_FALSE(cross->IsActiveSelf());
  EXPECT_FALSE(arrow->IsActiveSelf());
}

}  // namespace
