// The console's model: visibility, tabs in first-request order, groups, element lookups, the
// duplicate-label failure of tabs, and value elements mirroring their getters.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <vector>

#include "ConsoleFixture.h"
#include "devconsole/ConsoleTab.h"
#include "devconsole/GuiElementGroupExtensions.h"
#include "devconsole/SliderFloat.h"
#include "devconsole/Toggle.h"
#include "engine/core/Log.h"

namespace {

using Corvane::Development::Console::ConsoleTab;
using Corvane::Development::Console::GuiElementGroupExtensions;
using Corvane::Development::Console::SliderFloat;
using Corvane::Development::Console::Toggle;
using Corvane::Development::Console::Runtime::GuiGroup;

// Checks the console's objects mostly without drawing them: the static console with its tabs, the
// elements and groups inside a tab, value elements, the skin and the settings file. Returned
// references are compared by address, which shows whether a lookup found the existing object or
// made another. Value elements are brought up to date by calling OnPreDraw directly, the step a
// drawn frame would take. The fixture resets the static state, so each test starts hidden and
// without tabs.
class ConsoleModel : public DelvonTesting::ConsoleFixture {};

// The console starts hidden, so hiding it again raises nothing, and the second of two equal calls
// is silent as well.
TEST_F(ConsoleModel, VisibilityRaisesOnlyRealChanges) {
  std::vector<bool> raised;
  auto sub = Console::VisibilityChanged.Subscribe([&](bool v) { raised.push_back(v); });
  Console::SetActive(false);
  EXPECT_TRUE(raised.empty());
  Console::SetActive(true);
  Console::SetActive(true);
  Console::SetActive(false);
  EXPECT_EQ(raised, (std::vector<bool>{true, false}));
}

TEST_F(ConsoleModel, TabsAreFoundByExactNameInFirstRequestOrder) {
  ConsoleTab& game = Console::GetOrCreateTab("Game");
  Console::GetOrCreateTab("Player");
  // The address is unchanged although another tab was added in between, so callers may keep the
  // reference.
  EXPECT_EQ(&Console::GetOrCreateTab("Game"), &game);
  ConsoleTab& lower = Console::GetOrCreateTab("game");  // case counts
  EXPECT_NE(&lower, &game);
  // Without a name the tab is called "", and asking for "" finds that same tab.
  ConsoleTab& unnamed = Console::GetOrCreateTab();
  EXPECT_EQ(unnamed.Name(), "");
  EXPECT_EQ(&Console::GetOrCreateTab(""), &unnamed);
  // Game, Player, game and the unnamed one; valid indices are therefore 0 to 3, and both 4 and -1
  // throw.
  ASSERT_EQ(Console::TabCount(), 4);
  EXPECT_EQ(Console::GetTab(0).Name(), "Game");
  EXPECT_EQ(Console::GetTab(1).Name(), "Player");
  EXPECT_THROW(Console::GetTab(4), std::out_of_range);
  EXPECT_THROW(Console::GetTab(-1), std::out_of_range);
}

TEST_F(ConsoleModel, GroupsAreSharedByGetOrCreateAndDuplicatesFailOnlyInTabs) {
  ConsoleTab& tab = Console::GetOrCreateTab("Game");
  GuiGroup& first = GuiElementGroupExtensions::GetOrCreateGroup(tab, "Ads");
  // The second request returns the same group and adds no element, so the count stays 1.
  EXPECT_EQ(&GuiElementGroupExtensions::GetOrCreateGroup(tab, "Ads"), &first);
  EXPECT_EQ(tab.ElementCount(), 1);
  // A second group of the label is appended, then the tab's name map refuses it.
  EXPECT_THROW(GuiElementGroupExtensions::CreateGroup(tab, "Ads"), std::invalid_argument);
  EXPECT_EQ(tab.ElementCount(), 2);
  GuiGroup* found = nullptr;
  // The name still leads to the first group after the refused second one.
  ASSERT_TRUE(tab.TryGetNamedElement("Ads", found));
  EXPECT_EQ(found, &first);
  // Groups do not check labels; their lookup finds the first.
  GuiElementGroupExtensions::CreateGroup(first, "Inner");
  GuiGroup& second = GuiElementGroupExtensions::CreateGroup(first, "Inner");
  EXPECT_EQ(first.ElementCount(), 2);
  GuiGroup* inner = nullptr;
  ASSERT_TRUE(first.TryGetNamedElement("Inner", inner));
  EXPECT_NE(inner, &second);
  // A lookup of another type fails, so GetOrCreateGroup over a button makes a second element.
  GuiElementGroupExtensions::CreateButton(tab, "Reset", [] {});
  // "Reset" exists but is a button, while the lookup is for a GuiGroup, so the type does not
  // match.
  EXPECT_FALSE(tab.TryGetNamedElement("Reset", found));
  EXPECT_THROW(GuiElementGroupExtensions::GetOrCreateGroup(tab, "Reset"), std::invalid_argument);
}

TEST_F(ConsoleModel, RemovingByNameDropsTheElementAndItsName) {
  ConsoleTab& tab = Console::GetOrCreateTab("Game");
  GuiElementGroupExtensions::CreateLabel(tab, "a");
  GuiElementGroupExtensions::CreateLabel(tab, "b");
  // Returns the removed element, or null when no element has the name, as the repeated call shows.
  EXPECT_NE(tab.Remove("a"), nullptr);
  EXPECT_EQ(tab.Remove("a"), nullptr);
  ASSERT_EQ(tab.ElementCount(), 1);
  // The remaining element moves up to index 0.
  EXPECT_EQ(tab.GetGuiElement(0).Label(), "b");
  GuiElementGroupExtensions::CreateLabel(tab, "a");  // the name is free again
  EXPECT_EQ(tab.ElementCount(), 2);
}

// Follows a toggle through its three sources of change: the getter, SetCurrentValue and Dispose.
// Only SetCurrentValue with a different value reaches the callback.
TEST_F(ConsoleModel, ValueElementsMirrorTheirGetterAndRaiseOnlyOnChange) {
  bool field = true;
  std::vector<bool> raised;
  // The callback only records and leaves the field alone, so field and toggle can differ. The
  // getter is read at construction, which is why the value is already true before any draw.
  Toggle toggle("t", [&](bool v) { raised.push_back(v); }, [&] { return field; });
  EXPECT_TRUE(toggle.CurrentValue());
  field = false;
  Engine::Rect rect;
  // The new field value is taken over here without a callback, since it came from the owner of the
  // field.
  toggle.OnPreDraw(rect, skin);
  EXPECT_FALSE(toggle.CurrentValue());
  EXPECT_TRUE(raised.empty());
  toggle.SetCurrentValue(false);
  EXPECT_TRUE(raised.empty());
  toggle.SetCurrentValue(true);
  EXPECT_EQ(raised, std::vector<bool>{true});
  // Dispose drops the callback and the getter.
  toggle.Dispose();
  // The value can still be set after Dispose, but nobody is told. The field then turns true and
  // the toggle stays false, as it no longer has a getter to read.
  toggle.SetCurrentValue(false);
  field = true;
  toggle.OnPreDraw(rect, skin);
  EXPECT_EQ(raised.size(), 1u);
  EXPECT_FALSE(toggle.CurrentValue());
}

// NaN is unequal to itself in ordinary comparison, so a plain check would raise it again on every
// set. The three callbacks are 2 to NaN, NaN to the float just above 2, and that float back to 2.
TEST_F(ConsoleModel, FloatsCompareExactlyWithNaNEqualToNaN) {
  int raised = 0;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The value 2 lies outside the range of 0 to 1 and is kept, so neither the constructor nor
  // SetCurrentValue clamps it.
  SliderFloat slider("s", 0, 1, 2.0f, 0.1f, [&](float) { ++raised; });
  slider.SetCurrentValue(2.0f);
  EXPECT_EQ(raised, 0);
  slider.SetCurrentValue(nan);
  EXPECT_EQ(raised, 1);
  slider.SetCurrentValue(nan);
  EXPECT_EQ(raised, 1);
  slider.SetCurrentValue(std::nextafter(2.0f, 3.0f));
  slider.SetCurrentValue(2.0f);
  EXPECT_EQ(raised, 3);
}

TEST_F(ConsoleModel, StepsBelowTheirLimitsAreRaised) {
  // A step of 0.001 becomes the lower limit 0.01. A null callback is accepted.
  SliderFloat slider("s", 0, 1, 0.5f, 0.001f, nullptr);
  EXPECT_FLOAT_EQ(slider.snap, 0.01f);
}

// Styles are looked up by name. A known name returns the stored style and ignores the given
// default; an unknown one appends a copy of the default under that name.
TEST_F(ConsoleModel, ASkinBuildsItsMapOnceAndRefusesDuplicateNames) {
  Corvane::Development::Console::ConsoleSkin asset = Corvane::Development::Console::ConsoleSkin::CreateAsset();
  ASSERT_EQ(asset.Styles.size(), 10u);
  EXPECT_EQ(asset.Styles[5].name, "Open Tab");
  Engine::GuiStyle& box = asset.GetOrCreateStyle("Box", Engine::GuiStyle::Default(Engine::GuiStyleKind::Button));
  EXPECT_EQ(&box, &asset.Styles[0]);
  // "Tab Open" is not the stored "Open Tab", so an eleventh style is made.
  Engine::GuiStyle& made = asset.GetOrCreateStyle("Tab Open", Engine::GuiStyle::Default(Engine::GuiStyleKind::Button));
  EXPECT_EQ(asset.Styles.size(), 11u);
  EXPECT_EQ(made.name, "Tab Open");
  EXPECT_EQ(made.normalBackground, Engine::GuiStyle::Default(Engine::GuiStyleKind::Button).normalBackground);
  EXPECT_EQ(&box, &asset.Styles[0]);  // references survive additions
  Corvane::Development::Console::ConsoleSkin twice;
  twice.Styles.push_back(Engine::GuiStyle::Named(Engine::GuiStyle::Default(Engine::GuiStyleKind::Box), "A"));
  twice.Styles.push_back(Engine::GuiStyle::Named(Engine::GuiStyle::Default(Engine::GuiStyleKind::Box), "A"));
  // The name map is built on the first lookup, so the two styles called "A" are refused even
  // though "B" is asked for.
  EXPECT_THROW(twice.GetOrCreateStyle("B", Engine::GuiStyle::Default(Engine::GuiStyleKind::Box)), std::invalid_argument);
}

TEST_F(ConsoleModel, AShippedSettingsAssetIsReadAndABrokenOneFallsBackToDefaults) {
  {
    // The inner block closes the file at its end, so the text is fully written before the settings
    // are read.
    std::ofstream file(assets / "DevelopmentConsole.json");
    file << R"({"ReferenceWidth": 1280, "ReferenceHeight": 720, "UseBuiltInGui": false, "HeaderHeight": 40,
                "HeaderSpacing": 8, "LineHeight": 24, "LinePadding": 4, "ElementPadding": 10, "FontSize": 18})";
  }
  // The fixture already created the singleton from an empty folder; calling again reads the file
  // that is there now.
  Console& read = Console::GetOrCreateScriptableSingleton();
  EXPECT_EQ(read.ReferenceResolution.x, 1280);
  EXPECT_FALSE(read.UseBuiltInGui);
  // The line height of 24 plus the padding of 4.
  EXPECT_FLOAT_EQ(read.PaddedLineHeight(), 28);
  {
    std::ofstream file(assets / "DevelopmentConsole.json");
    // A reference width of 0 is refused, and the defaults are used with their width of 1080.
    file << R"({"ReferenceWidth": 0})";
  }
  // Must exist before the settings are read, or the error line would not be captured.
  Engine::LogCapture log;
  Console& fallback = Console::GetOrCreateScriptableSingleton();
  EXPECT_EQ(fallback.ReferenceResolution.x, 1080);
  // Guards the call to back(), which is undefined on an empty list.
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_EQ(log.Lines().back().level, Engine::LogLevel::Error);
}

}  // namespace
