// Animator parameters: the stable name hash, set and get by name or id, triggers, type clashes.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/visual/Animator.h"

namespace {

using Engine::Animator;

// Pins down how animator parameters are named, stored and read. A name is turned into an integer
// id by a fixed hash, and either form reaches the same entry. A set creates a missing parameter, a
// read does not, and a parameter keeps its first type. Triggers differ from bools in that
// consuming one reads and clears it in a single call.
TEST(AnimatorHash, IsThirtyTwoBitFnv1aOfTheNameSoItIsTheSameInEveryRun) {
  // Published FNV-1a test vectors.
  EXPECT_EQ(static_cast<uint32_t>(Animator::StringToHash("")), 0x811C9DC5u);
  // The hash is returned as a signed int and this value has its top bit set, so the cast compares
  // bit patterns instead of a negative number.
  EXPECT_EQ(static_cast<uint32_t>(Animator::StringToHash("a")), 0xE40C292Cu);
  EXPECT_EQ(static_cast<uint32_t>(Animator::StringToHash("foobar")), 0xBF9CF968u);
  // Checked while compiling, so the hash must stay usable in constant expressions. It also shows
  // that letter case matters.
  static_assert(Animator::StringToHash("Forward Speed") != Animator::StringToHash("Forward speed"));
}

TEST(AnimatorParameters, NameAndIdReachTheSameParameter) {
  Animator animator;
  const int forwardSpeed = Animator::StringToHash("Forward Speed");
  animator.SetFloat("Forward Speed", 2.5f);
  EXPECT_EQ(animator.GetFloat(forwardSpeed), 2.5f);
  animator.SetFloat(forwardSpeed, 4.0f);
  EXPECT_EQ(animator.GetFloat("Forward Speed"), 4.0f);

  animator.SetBool(Animator::StringToHash("Chopping"), true);  // first set by id
  animator.SetBool("Chopping", true);                          // the name joins it
  EXPECT_TRUE(animator.GetBool("Chopping"));
  animator.SetInteger("ChopIndex", 3);
  EXPECT_EQ(animator.GetInteger(Animator::StringToHash("ChopIndex")), 3);

  // Sets by name and by id must not produce duplicates: the entries are Forward Speed, Chopping
  // and ChopIndex, in the order of their first set.
  ASSERT_EQ(animator.Parameters().size(), 3u);
  EXPECT_EQ(animator.Parameters()[1].name, "Chopping");
  // Missing parameters read as zero.
  EXPECT_EQ(animator.GetFloat("Missing"), 0.0f);
  EXPECT_FALSE(animator.GetBool("Missing"));
  // The two reads above must not have created the parameter.
  EXPECT_FALSE(animator.HasParameter("Missing"));
}

TEST(AnimatorParameters, TriggersStaySetUntilConsumedOrReset) {
  Animator animator;
  animator.SetTrigger("Victory");
  EXPECT_TRUE(animator.IsTriggerSet("Victory"));
  EXPECT_TRUE(animator.IsTriggerSet(Animator::StringToHash("Victory")));  // reading keeps it
  EXPECT_TRUE(animator.ConsumeTrigger(Animator::StringToHash("Victory")));
  // The first consume, made by id, cleared the trigger, so the second one by name finds nothing.
  EXPECT_FALSE(animator.ConsumeTrigger("Victory"));

  animator.SetTrigger(Animator::StringToHash("Dead"));
  animator.ResetTrigger("Dead");
  EXPECT_FALSE(animator.IsTriggerSet("Dead"));
  EXPECT_FALSE(animator.ConsumeTrigger("Dead"));
}

TEST(AnimatorParameters, ASetOfAnotherTypeIsLoggedAndIgnored) {
  Animator animator;
  animator.AddParameter("Chopping", Engine::AnimatorParameterType::Bool);
  // Has to exist before the mistaken sets, so that their messages are captured.
  Engine::LogCapture capture;
  animator.SetFloat("Chopping", 1.0f);
  animator.SetTrigger("Chopping");
  EXPECT_FALSE(animator.GetBool("Chopping"));
  EXPECT_EQ(animator.GetFloat("Chopping"), 0.0f);
  EXPECT_TRUE(capture.Contains("Animator parameter 'Chopping' is a Bool, not a Float"));
  // One error for each rejected set. Reading the Bool as a float just above returns zero and adds
  // no error.
  EXPECT_EQ(capture.Texts(Engine::LogLevel::Error).size(), 2u);
}

}  // namespace
