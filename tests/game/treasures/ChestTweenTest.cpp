// The chest of a dig: it rises in equal steps, opens with a sparkle and a glare and bursts once
// the lid is open; the next dig shrinks it away mid-lift; time running out freezes a lift but not
// a pause between lifts.
#include <vector>

#include "engine/core/FrameTask.h"
#include "engine/core/Node.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tween.h"
#include "engine/visual/ParticleSystem.h"
#include "game/digging/DiggingLevelFixture.h"
#include "game/treasures/ChestTween.h"
#include "game/treasures/TreasureTween.h"
#include "scenes/ChestRig.h"

namespace {

using Delvon::Scenes::ChestRigSettings;
using Engine::Node;
using Engine::Vector3;

// Frames of 0.25 s: a lift step takes two frames, the pause between steps two more.
class ChestTweenTest : public Delvon::Testing::DiggingLevelTest {
 protected:
  // Static because StartChests calls it as a default argument, which may not use a non-static
  // member. Lift count and depth are left at the rig's own settings; the tests that rely on them
  // expect 3 lifts starting from a height of -2.
  static ChestRigSettings Chests() {
    ChestRigSettings s;
    s.chestStartPosition = {0.5f, 0, -0.5f};
    // The times are whole multiples of the 0.25 s frame and exact in binary, so each step ends on
    // a frame and not a rounding error before or after it.
    s.liftDuration = 0.5f;
    s.liftDelay = 0.5f;
    s.openingDelay = 0.25f;
    s.openingDuration = 0.25f;
    return s;
  }
  // The level (its spot far off, so only the test starts digs) with its timer and the chests.
  void StartChests(ChestRigSettings chests = Chests()) {
    Delvon::Testing::LevelSetup level;
    level.timer = true;
    StartLevel(level);
    // Filled in only after StartLevel, which sets up the level's digging and timer that the chests
    // listen to.
    chests.digging = digging;
    chests.countdown = timer;
    treasureTween = Delvon::Scenes::BuildChestRig(chests).treasureTween;
    Frames(1);  // subscribed
    // Taken once the level and rig have settled, so that tests count only the waiting steps the
    // chests add.
    tasksBefore = Engine::TaskScheduler::Count();
  }
  // As the controller and the timer announce them.
  void DigStarts(Vector3 spot) { digging->DiggingStateChanged.Invoke(true, spot); }
  void TimeRunsOut() { timer->NoTimeLeft.Invoke(); }
  // The chest of the latest dig: right after DigStarts it is already the new one, with no frame in
  // between.
  ChestTween* Chest() const { return treasureTween->PreviousChest(); }
  // World height of the part that is lifted. The spots used here have y = 0, so a buried chest
  // reads negative and a fully raised one 0.
  static float Height(const ChestTween& chest) { return chest.chestRoot->Position().y; }
  // The limit turns a chest that never gets there into a failed test instead of an endless one; 60
  // frames are 15 s.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 60) { return host->RunUntil(done, maxFrames); }

  TreasureTween* treasureTween = nullptr;
  size_t tasksBefore = 0;
};

TEST_F(ChestTweenTest, RisesInEqualStepsFromItsHeightAtEachStepThenOpensAndBursts) {
  struct Case {
    float offset;
    int count;
  };
  // Two settings, so that neither the step height nor the count can be fixed in the code: 2 / 3 is
  // about 0.667 a step, 3 / 4 is 0.75.
  for (const Case c : {Case{2, 3}, Case{3, 4}}) {
    SCOPED_TRACE(c.count);
    ChestRigSettings settings = Chests();
    settings.finalHeightOffset = c.offset;
    // Buried exactly as deep as it will rise, so the chest starts at -offset and ends at 0. The
    // expected heights below rest on this.
    settings.buriedDepth = c.offset;
    settings.liftCount = c.count;
    StartChests(settings);
    DigStarts({4, 0, 6});
    ChestTween* chest = Chest();
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->GetNode().Position(), Vector3(4.5f, 0, 5.5f)) << "at the spot plus the start offset";
    EXPECT_FALSE(chest->glare->IsActiveSelf()) << "hidden at the start";
    digging->DiggingStateChanged.Invoke(false, {4, 0, 6});
    EXPECT_EQ(Chest(), chest) << "digging stopping changes nothing";

    const float step = c.offset / static_cast<float>(c.count);
    std::vector<float> heightAtStep;
    bool openedAfterLastStep = false, burstWithLidOpen = false;
    // Stops at the burst. The limit of 80 frames is ample, since a lift and its pause take 4
    // frames and there are at most 4 lifts.
    for (int frame = 0; frame < 80 && !burstWithLidOpen; ++frame) {
      // The state before the frame is kept so that a change can be pinned to the frame it happened
      // in.
      const int before = chest->TimesLifted();
      const float heightBefore = Height(*chest);
      const bool glareBefore = chest->glare->IsActiveSelf();
      Frames(1);
      // The count goes up when a lift ends, so this is the height that lift reached.
      if (chest->TimesLifted() > before) heightAtStep.push_back(Height(*chest));
      // An unchanged count and no running tween mean a pause. The frame in which a lift ends is
      // left out, because the chest still moved in it.
      if (chest->TimesLifted() == before && !chest->ChestTweener().IsPlaying() && before < c.count) {
        EXPECT_EQ(Height(*chest), heightBefore) << "still between steps, frame " << frame;
      }
      // The glare coming on marks the start of the opening; by then all lifts must be done and the
      // sparkle running.
      if (!glareBefore && chest->glare->IsActiveSelf()) {
        openedAfterLastStep = chest->TimesLifted() == c.count && chest->sparkle->IsPlaying();
        EXPECT_EQ(chest->chestTop->LocalRotation(), Engine::Quaternion::Identity()) << "the lid waits";
      }
      if (chest->treasureExplosion->IsPlaying())
        burstWithLidOpen =
            Engine::Quaternion::Angle(chest->chestTop->LocalRotation(), chest->openTopReference->LocalRotation()) < 0.01f;
    }
    // Guards the indexing below and shows that there were neither fewer nor more lifts than set.
    ASSERT_EQ(heightAtStep.size(), static_cast<size_t>(c.count));
    // With offset 2 and count 3 the heights are about -1.333, -0.667 and 0.
    for (int i = 0; i < c.count; ++i)
      EXPECT_NEAR(heightAtStep[i], -c.offset + step * static_cast<float>(i + 1), 1e-4f) << "step " << i;
    EXPECT_NEAR(chest->chestRoot->LocalPosition().y, 0, 1e-4f) << "level with the ground at the end";
    EXPECT_TRUE(openedAfterLastStep);
    EXPECT_TRUE(burstWithLidOpen);
  }
}

TEST_F(ChestTweenTest, ANewDigShrinksAChestAwayMidLiftAndItsPendingStepsEndWithIt) {
  StartChests();
  DigStarts({4, 0, 6});
  // The Ref turns false once its chest is removed, which is checked below; a plain pointer would
  // be left dangling.
  const Engine::Ref<ChestTween> first = Chest();
  // Both conditions are needed: the count is 1 during the pause too, when no lift is running.
  ASSERT_TRUE(RunUntil([&] { return first->TimesLifted() == 1 && first->ChestTweener().IsPlaying(); }))
      << "into the second lift";
  const float height = Height(first.Get());

  DigStarts({-3, 0, 2});
  ChestTween* second = Chest();
  ASSERT_NE(second, first.TryGet());
  Frames(1);
  // 0.25 s of the 0.3 s shrink have passed, so the chest must still exist for its height and scale
  // to be read. The next frame reaches 0.5 s.
  ASSERT_TRUE(first);
  EXPECT_GT(Height(first.Get()), height) << "the running lift is not stopped";
  EXPECT_LT(first->chestRoot->LocalScale().x, 1.0f);
  Frames(1);
  EXPECT_FALSE(first) << "removed after its 0.3 s shrink";

  // From now on only the new chest moves: one tween and at most one waiting step at a time.
  for (int frame = 0; frame < 60; ++frame) {
    EXPECT_LE(Engine::Tweens::Count(), 1u) << "frame " << frame;
    // A waiting step left over from the removed chest would come on top of the new chest's own and
    // break this limit.
    EXPECT_LE(Engine::TaskScheduler::Count(), tasksBefore + 1) << "frame " << frame;
    Frames(1);
  }
  EXPECT_EQ(second->TimesLifted(), 3);
  EXPECT_EQ(Engine::Tweens::Count(), 0u);
}

TEST_F(ChestTweenTest, TimeRunningOutDuringALiftFreezesTheChest) {
  StartChests();
  DigStarts({4, 0, 6});
  ChestTween* chest = Chest();
  Frames(1);  // half-way through the first lift
  ASSERT_TRUE(chest->ChestTweener().IsPlaying());
  const float height = Height(*chest);
  // Shows that the lift had really moved the chest; otherwise the check for an unchanged height
  // would prove little.
  ASSERT_GT(height, -2.0f);
  TimeRunsOut();
  // No frame is run in between: the lift has to stop within the event itself.
  EXPECT_FALSE(chest->ChestTweener().IsPlaying());
  // 10 s, longer than all the lifts and the opening would need, so a step that still came would
  // show.
  Frames(40);
  EXPECT_EQ(Height(*chest), height);
  // The lift that was cut off does not count as done, and neither further lifts nor the opening
  // follow it.
  EXPECT_EQ(chest->TimesLifted(), 0);
  EXPECT_FALSE(chest->glare->IsActiveSelf());
  EXPECT_FALSE(chest->treasureExplosion->IsPlaying());
}

TEST_F(ChestTweenTest, TimeRunningOutBetweenTwoLiftsLetsTheChestGoOn) {
  StartChests();
  DigStarts({4, 0, 6});
  ChestTween* chest = Chest();
  // Stops in the frame the first lift ends, so the event falls into the pause, when there is no
  // tween to stop.
  ASSERT_TRUE(RunUntil([&] { return chest->TimesLifted() == 1; }));
  ASSERT_FALSE(chest->ChestTweener().IsPlaying()) << "waiting for the next lift";
  TimeRunsOut();
  EXPECT_TRUE(RunUntil([&] { return chest->treasureExplosion->IsPlaying(); }));
  EXPECT_EQ(chest->TimesLifted(), 3);
  EXPECT_NEAR(Height(*chest), 0.0f, 1e-4f);
}

TEST_F(ChestTweenTest, ARemovedTreasureTweenStopsListening) {
  StartChests();
  // Compared with the counts before, since other parts of the level may listen to the same events.
  const size_t stateListeners = digging->DiggingStateChanged.SubscriberCount();
  const size_t timerListeners = timer->NoTimeLeft.SubscriberCount();
  treasureTween->GetNode().Remove();
  // The frame lets the removal take effect before the listeners are counted.
  Frames(1);
  EXPECT_EQ(digging->DiggingStateChanged.SubscriberCount(), stateListeners - 1);
  EXPECT_EQ(timer->NoTimeLeft.SubscriberCount(), timerListeners - 1);
}

}  // namespace
