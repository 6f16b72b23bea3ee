// Two screens holding game time: the game runs again only once both have let go.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "services/GameTimeHold.h"

namespace {

using Delvon::Services::GameTimeHold;

TEST(GameTimeHold, TimeRunsOnlyWhenNoScreenHoldsIt) {
  GameTimeHold::Hold("consent");
  GameTimeHold::Hold("rating");
  GameTimeHold::Hold("rating");  // again: still one hold of its own
  EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
  GameTimeHold::Release("rating");
  EXPECT_EQ(Engine::Time::TimeScale(), 0.0f) << "closing the rate pop-up must not start the game behind the gate";
  EXPECT_TRUE(GameTimeHold::IsHeldBy("consent"));
  GameTimeHold::Release("nobody");
  EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
  GameTimeHold::Release("consent");
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
  EXPECT_FALSE(GameTimeHold::IsHeld());
}

}  // namespace
