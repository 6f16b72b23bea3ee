// The enabled-component lists: enable order kept through removals and squeezes, removals and
// additions during a walk, and nothing left listed once the world is cleared.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/EnabledList.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/host/HeadlessHost.h"
#include "engine/visual/Camera.h"

namespace {

using Engine::EnabledList;
using Engine::EnabledSlot;

struct Item {
  int id = 0;
  EnabledSlot slot;
};

std::vector<int> Walk(EnabledList<Item>& list) {
  std::vector<int> ids;
  list.ForEach([&](Item& item) { ids.push_back(item.id); });
  return ids;
}

TEST(EnabledList, KeepsEnableOrderThroughRemovalsAndSqueezes) {
  EnabledList<Item> list;
  std::vector<Item> items(10);
  for (int i = 0; i < 10; ++i) {
    items[static_cast<size_t>(i)].id = i;
    list.Add(&items[static_cast<size_t>(i)], items[static_cast<size_t>(i)].slot);
  }
  list.Add(&items[3], items[3].slot);  // listed once only
  EXPECT_EQ(list.Count(), 10u);
  for (int i : {0, 2, 4, 5, 6, 8}) list.Remove(items[static_cast<size_t>(i)].slot);  // squeezes on the way
  list.Remove(items[2].slot);  // removing twice is harmless
  EXPECT_EQ(Walk(list), (std::vector<int>{1, 3, 7, 9}));
  EXPECT_EQ(list.First(), &items[1]);
  EXPECT_FALSE(list.Contains(&items[2]));
  // Removing and adding again puts an item at the end; the others keep their places.
  list.Remove(items[3].slot);
  list.Add(&items[3], items[3].slot);
  list.Add(&items[0], items[0].slot);
  EXPECT_EQ(Walk(list), (std::vector<int>{1, 7, 9, 3, 0}));
  for (Item& item : items) list.Remove(item.slot);
  EXPECT_TRUE(list.Empty());
  EXPECT_EQ(list.First(), nullptr);
}

TEST(EnabledList, AWalkSkipsWhatIsRemovedDuringItAndLeavesWhatIsAddedForTheNext) {
  EnabledList<Item> list;
  std::vector<Item> items(6);
  for (int i = 0; i < 4; ++i) {
    items[static_cast<size_t>(i)].id = i;
    list.Add(&items[static_cast<size_t>(i)], items[static_cast<size_t>(i)].slot);
  }
  items[4].id = 4;
  std::vector<int> seen;
  list.ForEach([&](Item& item) {
    seen.push_back(item.id);
    if (item.id == 0) {
      // Removing most of the list mid-walk: no squeeze moves what the walk still has to visit.
      list.Remove(items[1].slot);
      list.Remove(items[2].slot);
      list.Add(&items[4], items[4].slot);
    }
  });
  EXPECT_EQ(seen, (std::vector<int>{0, 3}));
  EXPECT_EQ(Walk(list), (std::vector<int>{0, 3, 4}));
}

TEST(EnabledList, EveryListIsEmptiedWhenTheRunEnds) {
  Engine::SceneManager::Register(0, "Empty", [](Engine::Scene&) {});
  Engine::HeadlessHost host;
  ASSERT_TRUE(host.Start());
  Engine::Node::Create("Camera")->AddComponent<Engine::Camera>();
  ASSERT_NE(Engine::Camera::Main(), nullptr);
  host.Quit();
  EXPECT_EQ(Engine::Camera::Main(), nullptr);
}

}  // namespace
