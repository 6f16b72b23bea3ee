/*
 * Checks the point list by running it beside a std::vector that gets the same appends and
 * removals, so a difference in order, content or size fails at the step that caused it. A second
 * case covers reserving ahead and reusing the list after a clear.
 */
#include "generation/SpawnPointList.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using Corvane::Distributions::SpawnPointList;
using Engine::Vector2;

TEST(SpawnPointList, BehavesLikeAnArrayListUnderRandomAppendsAndRemovals) {
  // Phases of growth and shrinking carry the list across many chunks and back to empty.
  std::mt19937 engine(7);
  SpawnPointList list;
  std::vector<Vector2> model;
  float next = 0.0f;
  for (int phase = 0; phase < 6; ++phase) {
    // Even phases gain about 0.7 - 0.3 = 0.4 entries a step, some 1600 in all; odd phases lose
    // about 0.5 a step, enough to drain that again.
    const int appendPercent = phase % 2 == 0 ? 70 : 25;
    for (int step = 0; step < 4000; ++step) {
      // An empty model forces an append, which also keeps the modulo below from dividing by zero.
      if (model.empty() || static_cast<int>(engine() % 100) < appendPercent) {
        const Vector2 p(next, -next);
        next += 1.0f;
        list.PushBack(p);
        model.push_back(p);
      } else {
        const int index = static_cast<int>(engine() % model.size());
        ASSERT_EQ(list.At(index), model[static_cast<size_t>(index)]);
        list.RemoveAt(index);
        model.erase(model.begin() + index);
      }
      ASSERT_EQ(list.Size(), static_cast<int>(model.size()));
    }
    for (size_t i = 0; i < model.size(); ++i) ASSERT_EQ(list.At(static_cast<int>(i)), model[i]);
  }
  while (!model.empty()) {
    list.RemoveAt(0);
    model.erase(model.begin());
  }
  EXPECT_TRUE(list.Empty());
  list.PushBack({1.0f, 2.0f});
  EXPECT_EQ(list.At(0), Vector2(1.0f, 2.0f));
}

TEST(SpawnPointList, ClearAndReserveKeepItUsable) {
  SpawnPointList list;
  list.Reserve(1000);
  for (int i = 0; i < 300; ++i) list.PushBack({static_cast<float>(i), 0.0f});
  list.RemoveAt(150);
  // Removal keeps the order: the entry after the gap moves down into index 150.
  EXPECT_EQ(list.At(150), Vector2(151.0f, 0.0f));
  list.Clear();
  EXPECT_TRUE(list.Empty());
  for (int i = 0; i < 70; ++i) list.PushBack({static_cast<float>(i), 1.0f});
  EXPECT_EQ(list.Size(), 70);
  EXPECT_EQ(list.At(69), Vector2(69.0f, 1.0f));
}

}  // namespace
