// Steady frames of an open console allocate nothing: styles, value texts and the draw list are
// made once and kept while the values stay the same.
#include <gtest/gtest.h>

#include "ConsoleFixture.h"
#include "CountingAllocator.h"
#include "devconsole/GuiElementGroupExtensions.h"

namespace {

using Corvane::Development::Console::GuiElementGroupExtensions;

class ConsoleAllocations : public DelvonTesting::ConsoleFixture {};

TEST_F(ConsoleAllocations, SteadyFramesOfAnOpenConsoleAllocateNothing) {
  static float speed = 6;
  static bool manual = false;
  auto& tab = Console::GetOrCreateTab("Player");
  auto& group = GuiElementGroupExtensions::GetOrCreateGroup(tab, "Player Movement (default)");
  GuiElementGroupExtensions::CreateLabel(group, "Speeds MiningS: 6 WoodS: 7.5");
  GuiElementGroupExtensions::CreateFancySliderFloat(
      group, "Max Speed (6)", 1, 15, 0.1f, [](float v) { speed = v; }, [] { return speed; });
  GuiElementGroupExtensions::CreateToggle(
      group, "Manual Dig", [](bool v) { manual = v; }, [] { return manual; });
  GuiElementGroupExtensions::CreateButton(tab, "Add 100 coins", [] {});
  Console::SetActive(true);
  Frame(ViewGui());
  Frame(ViewGui());
  const long long before = DelvonTesting::Allocations();
  for (int i = 0; i < 10; ++i) Frame(ViewGui());
  EXPECT_EQ(DelvonTesting::Allocations(), before);
  // A changed value makes its text once, then the frames are quiet again.
  speed = 7.5f;
  Frame(ViewGui());
  const long long changed = DelvonTesting::Allocations();
  for (int i = 0; i < 10; ++i) Frame(ViewGui());
  EXPECT_EQ(DelvonTesting::Allocations(), changed);
  EXPECT_NE(FindText("7.5"), nullptr);
}

}  // namespace
