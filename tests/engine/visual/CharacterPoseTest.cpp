// The composed character takes its poses from the animator's parameters.
#include <gtest/gtest.h>

#include "VisualSceneFixture.h"
#include "engine/core/Node.h"
#include "engine/visual/Animator.h"
#include "engine/visual/CharacterPose.h"
#include "engine/visual/Models.h"

namespace {

using Engine::Animator;
using Engine::CharacterPose;
using Engine::CharacterPoseKind;
using Engine::Node;

// Checks that a character's pose follows the parameters of its animator. The fixture puts the
// animator on a node, builds the character model on that node and keeps the pose component; tests
// then set parameters, run frames and look at the pose kind and limb rotations. The order of
// precedence matters: Dead holds over everything until Revive, and digging wins over walking.
class CharacterPoseTest : public VisualTesting::VisualSceneFixture {
 protected:
  void SetUp() override {
    VisualSceneFixture::SetUp();
    Node* character = Node::Create("Character");
    animator = character->AddComponent<Animator>();
    pose = Engine::Models::Character(character)->GetComponent<CharacterPose>();
    ASSERT_NE(pose, nullptr);
  }

  // The whole turn away from the rest rotation in degrees, about whatever axis. It has no sign, so
  // it cannot tell forward from back.
  static float Pitch(const Node* limb) {
    return Engine::Quaternion::Angle(Engine::Quaternion::Identity(), limb->LocalRotation());
  }

  Animator* animator = nullptr;
  CharacterPose* pose = nullptr;
};

TEST_F(CharacterPoseTest, WalkingSwingsTheLegsAgainstEachOtherAndStandingStill) {
  host.Frames(2);
  EXPECT_EQ(pose->Pose(), CharacterPoseKind::Idle);
  animator->SetFloat("Forward Speed", 6.0f);
  host.Frames(10);
  EXPECT_EQ(pose->Pose(), CharacterPoseKind::Walk);
  // The x part of a quaternion keeps the sign of a turn about X, so a negative product means the
  // legs swing to opposite sides.
  const float left = pose->leftLeg->LocalRotation().x, right = pose->rightLeg->LocalRotation().x;
  EXPECT_GT(Pitch(pose->leftLeg), 5.0f);
  EXPECT_LT(left * right, 0.0f);  // opposite directions
  animator->SetFloat("Forward Speed", 0.0f);
  host.Frame();
  EXPECT_EQ(pose->Pose(), CharacterPoseKind::Idle);
  EXPECT_NEAR(Pitch(pose->leftLeg), 0.0f, 1e-3f);
}

TEST_F(CharacterPoseTest, DiggingRaisesTheToolAndVictoryIsATimedCelebration) {
  animator->SetFloat("Forward Speed", 6.0f);
  animator->SetBool("Chopping", true);
  host.Frame();
  EXPECT_EQ(pose->Pose(), CharacterPoseKind::Dig);  // digging wins over walking
  EXPECT_GT(Pitch(pose->rightArm), 30.0f);

  // The speed stays at 6, which is why the character returns to Walk and not to Idle when the
  // celebration ends.
  animator->SetBool("Chopping", false);
  animator->SetTrigger("Victory");
  host.Frame();
  EXPECT_EQ(pose->Pose(), CharacterPoseKind::Victory);
  EXPECT_FALSE(animator->IsTriggerSet("Victory"));  // the pose consumed it
  // Runs slightly past the duration so that rounding of the frame times cannot leave the
  // celebration unfinished.
  host.RunFor(pose->victoryDuration + 0.1f);
  EXPECT_EQ(pose->Pose(), CharacterPoseKind::Walk);
}

TEST_F(CharacterPoseTest, DeadLastsUntilRevived) {
  animator->SetTrigger("Dead");
  host.Frame();
  EXPECT_EQ(pose->Pose(), CharacterPoseKind::Dead);
  animator->SetTrigger("Victory");
  animator->SetBool("Chopping", true);
  host.RunFor(3.0f);
  EXPECT_EQ(pose->Pose(), CharacterPoseKind::Dead);
  EXPECT_NEAR(Pitch(pose->body), 90.0f, 1e-2f);

  // Left set, this would make the revived character dig. The Victory triggered while dead must not
  // play now either, as the next pose has to be Idle.
  animator->SetBool("Chopping", false);
  animator->SetTrigger("Revive");
  host.Frame();
  EXPECT_EQ(pose->Pose(), CharacterPoseKind::Idle);
  EXPECT_FALSE(animator->IsTriggerSet("Revive"));  // the pose consumed it
  EXPECT_LT(Pitch(pose->body), 5.0f);
}

}  // namespace
