// The console's view: layout of header, tabs and close button, the open tab's window, the
// scrollbar's range, scaling to the screen, taking every input while shown, and the tint stacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ConsoleFixture.h"
#include "devconsole/GuiElementGroupExtensions.h"

namespace {

using Corvane::Development::Console::DevelopmentConsoleGui;
using Corvane::Development::Console::GuiColors;
using Corvane::Development::Console::GuiElementGroupExtensions;
using Engine::Gui;
using Engine::GuiEventType;
using Engine::Rect;

// Tests start with the console shown and an explicit skin. A test that needs the hidden state or
// the view's own skin must undo that part itself.
class ConsoleDrawing : public DelvonTesting::ConsoleFixture {
 protected:
  void SetUp() override {
    // The base class must run first: it resets the console's static state and creates the
    // singleton whose Skin is set next.
    ConsoleFixture::SetUp();
    // The default styles throughout, so the console's own background box is drawn too.
    Console::Instance()->Skin = std::make_shared<Corvane::Development::Console::ConsoleSkin>();
    Console::SetActive(true);
  }
};

TEST_F(ConsoleDrawing, AHiddenConsoleDrawsAndTakesNothing) {
  Console::SetActive(false);
  int clicks = 0;
  // One Click runs this lambda in six passes: layout, repaint and press, then layout, repaint and
  // release. The count reaches 1 only if Button returns true in a single one of them.
  auto gui = [&] {
    DrawView();
    clicks += Gui::Button(Rect(0, 0, 1080, 1920), "", Engine::GuiStyle::Default(Engine::GuiStyleKind::Button));
  };
  Click(gui, {500, 500});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Texts(), std::vector<std::string_view>{});
}

TEST_F(ConsoleDrawing, WithoutTabsOnlyTheCloseButtonIsDrawnAndNoWindow) {
  Frame(ViewGui());
  EXPECT_EQ(Texts(), std::vector<std::string_view>{"X"});
  EXPECT_TRUE(Gui::WindowsDrawn().empty());
}

TEST_F(ConsoleDrawing, OneTabSpansTheHeaderLessTheCloseButtonAndTen) {
  Console::GetOrCreateTab("Game");
  Frame(ViewGui());
  const auto layout = DevelopmentConsoleGui::ComputeLayout(*Console::Instance(), 1080, 1920);
  // 1080 less a margin of 4 on both sides gives the width of 1072.
  EXPECT_EQ(layout.header, Rect(4, 4, 1072, 60));
  // The tab header's box is the first shape drawn after the console's background.
  const auto& commands = Gui::DrawList().commands;
  ASSERT_GE(commands.size(), 2u);
  EXPECT_EQ(commands[0].rect, Rect(0, 0, 1080, 1920));
  EXPECT_EQ(commands[1].rect, Rect(4, 4, 1072 - 60 - 10, 60));
  EXPECT_EQ(Gui::WindowsDrawn(), std::vector<int>{DevelopmentConsoleGui::WindowId});
  EXPECT_EQ(layout.scrollbar.width, 90);
}

TEST_F(ConsoleDrawing, PickingATabOpensItAndScrollsToTheTop) {
  Console::GetOrCreateTab("Game");
  Console::GetOrCreateTab("Player");
  // A non-zero start makes the reset visible, as if the tab open before had been scrolled.
  DevelopmentConsoleGui::offset = 40;
  // Two tabs of (1072 - 70) / 2 = 501 each; the second starts at x 505.
  Click(ViewGui(), {600, 30});
  EXPECT_EQ(view.currentTabIndex, 1);
  EXPECT_EQ(DevelopmentConsoleGui::offset, 0);
}

TEST_F(ConsoleDrawing, TheCloseButtonHidesTheConsoleAndRaisesTheEvent) {
  std::vector<bool> raised;
  // Subscribed after SetUp has shown the console, so the list holds only what the click raises.
  auto sub = Console::VisibilityChanged.Subscribe([&](bool v) { raised.push_back(v); });
  // The header ends at x 4 + 1072 = 1076 and the button is 60 wide, so its centre lies 30 to the
  // left, at 1046; vertically it is 4 + 30 = 34.
  Click(ViewGui(), {1076 - 30, 34});
  EXPECT_FALSE(Console::IsActive());
  EXPECT_EQ(raised, std::vector<bool>{false});
}

TEST_F(ConsoleDrawing, ShortContentLeavesTheScrollbarNoRange) {
  auto& tab = Console::GetOrCreateTab("Game");
  GuiElementGroupExtensions::CreateButton(tab, "one", [] {});
  Frame(ViewGui());
  EXPECT_FLOAT_EQ(DevelopmentConsoleGui::contentHeight, 18 + 20);
  const auto layout = DevelopmentConsoleGui::ComputeLayout(*Console::Instance(), 1080, 1920);
  const Engine::Vector2 bar = layout.scrollbar.Center();
  Frame(ViewGui(), {Pointer(GuiEventType::MouseDown, bar)});
  // The drag goes far down the bar, so an offset that stays 0 shows that there is no range, not
  // that the move was too small.
  Frame(ViewGui(), {Pointer(GuiEventType::MouseDrag, {bar.x, bar.y + 600})});
  EXPECT_EQ(DevelopmentConsoleGui::offset, 0);
}

TEST_F(ConsoleDrawing, LongContentScrollsWithTheScrollbar) {
  auto& tab = Console::GetOrCreateTab("Game");
  for (int i = 0; i < 80; ++i) GuiElementGroupExtensions::CreateLabel(tab, "line " + std::to_string(i));
  // A frame has to be drawn before contentHeight is read, since drawing the tab's content is what
  // measures it.
  Frame(ViewGui());
  const auto layout = DevelopmentConsoleGui::ComputeLayout(*Console::Instance(), 1080, 1920);
  EXPECT_GT(DevelopmentConsoleGui::contentHeight, layout.scrollbar.height);
  const Rect bar = layout.scrollbar;
  // A press one unit inside the bar's lower end, without a drag, must jump to the largest offset:
  // content height less visible height. Content of 1000 in a bar of 600 would stop at 400.
  Frame(ViewGui(), {Pointer(GuiEventType::MouseDown, {bar.Center().x, bar.YMax() - 1})});
  EXPECT_FLOAT_EQ(DevelopmentConsoleGui::offset, DevelopmentConsoleGui::contentHeight - bar.height);
}

TEST_F(ConsoleDrawing, ATwiceLargerScreenDrawsEverythingTwiceAsLarge) {
  Engine::Screen::SetSize(2160, 3840);
  Console::GetOrCreateTab("Game");
  Frame(ViewGui());
  const auto& commands = Gui::DrawList().commands;
  ASSERT_GE(commands.size(), 2u);
  EXPECT_EQ(commands[0].rect, Rect(0, 0, 2160, 3840));
  // Twice the one-tab header at the reference size: 4 becomes 8, 1072 - 60 - 10 = 1002 becomes
  // 2004, and 60 becomes 120.
  EXPECT_EQ(commands[1].rect, Rect(8, 8, 2 * 1002, 120));
  const auto* close = FindText("X");
  ASSERT_NE(close, nullptr);
  EXPECT_FLOAT_EQ(close->pixelSize, 2 * Engine::GuiStyle::DefaultFontSize);
}

// One button is called before the view and one after it, both under the pointer, because call
// order decides who sees an event first. The view must keep input even from the earlier one.
TEST_F(ConsoleDrawing, WhileShownNoOtherGuiGetsInputButAllStillDraws) {
  int before = 0, after = 0;
  const Rect everywhere(0, 0, 1080, 1920);
  const auto& style = Engine::GuiStyle::Default(Engine::GuiStyleKind::Button);
  auto gui = [&] {
    before += Gui::Button(everywhere, "before", style) ? 1 : 0;
    DrawView();
    after += Gui::Button(everywhere, "after", style) ? 1 : 0;
  };
  Frame(gui, {Pointer(GuiEventType::MouseDown, {500, 900})});
  // The release is passed by hand instead of through Frame, so that the event can be examined
  // inside its pass, after all three have run.
  Engine::GuiEvent up = Pointer(GuiEventType::MouseUp, {500, 900});
  Frame(gui);
  Gui::RunPass(up, [&] {
    gui();
    EXPECT_EQ(Gui::CurrentEvent().type, GuiEventType::Used);
  });
  // Both counters only grow, so a sum of 0 means that neither button was clicked.
  EXPECT_EQ(before + after, 0);
  EXPECT_NE(FindText("before"), nullptr);
  EXPECT_NE(FindText("after"), nullptr);
  // Once hidden, the next frame gives input back.
  Console::SetActive(false);
  Click(gui, {500, 900});
  // With the view out of the way, the button called first gets the click.
  EXPECT_EQ(before, 1);
}

TEST_F(ConsoleDrawing, TheViewsOwnSkinPutsOneTranslucentBackdropUnderTheControlsOverEverything) {
  // Drops the skin that SetUp assigned, which leaves the view to use its own.
  Console::Instance()->Skin.reset();
  auto& tab = Console::GetOrCreateTab("Game");
  GuiElementGroupExtensions::CreateButton(tab, "one", [] {});
  Frame(ViewGui());
  const auto& commands = Gui::DrawList().commands;
  ASSERT_GE(commands.size(), 2u);
  // The backdrop: the first quad, over the whole console, dark, and letting the game show a little.
  const Engine::GuiCommand& backdrop = commands[0];
  EXPECT_EQ(backdrop.kind, Engine::GuiCommandKind::Rect);
  EXPECT_EQ(backdrop.rect, Rect(0, 0, 1080, 1920));
  EXPECT_GT(backdrop.color.a, 0.6f);
  EXPECT_LT(backdrop.color.a, 1.0f);
  EXPECT_LT(backdrop.color.r + backdrop.color.g + backdrop.color.b, 0.5f);
  for (size_t i = 0; i < commands.size(); ++i) {
    // Only the backdrop is large: no second fill of the screen.
    if (i > 0) {
      // The limit is a quarter of the screen, 518400 square units; a lone tab's header of 1002 x
      // 60 = 60120 stays well below it.
      EXPECT_LT(commands[i].rect.width * commands[i].rect.height, 1080.0f * 1920.0f / 4) << i;
    }
    // Drawn over every canvas, pop-ups and ads included.
    EXPECT_EQ(commands[i].sortingOrder, Gui::TopSortingOrder) << i;
  }
}

TEST_F(ConsoleDrawing, TintStacksRestoreAndIgnorePopsWhenEmpty) {
  Gui::RunPass({GuiEventType::Repaint}, [] {
    // The checks below compare both the drawing and the background colour with this one value, so
    // they rely on the two being equal when a pass begins.
    const Engine::Color start = Gui::DrawingColor();
    GuiColors::PopGuiColor();
    GuiColors::PopBackgroundColor();
    EXPECT_EQ(Gui::DrawingColor(), start);
    EXPECT_EQ(Gui::BackgroundColor(), start);
    // Each push keeps the colour it replaces: red keeps the start colour and blue keeps red. The
    // first pop therefore gives red, the second the start colour, and the third finds an empty
    // stack and changes nothing.
    GuiColors::PushGuiColor(Engine::Color::Red());
    GuiColors::PushGuiColor(Engine::Color::Blue());
    GuiColors::PopGuiColor();
    EXPECT_EQ(Gui::DrawingColor(), Engine::Color::Red());
    GuiColors::PopGuiColor();
    GuiColors::PopGuiColor();
    EXPECT_EQ(Gui::DrawingColor(), start);
  });
  // The view leaves both stacks as it found them.
  Console::GetOrCreateTab("Game");
  Frame(ViewGui());
  // A push without its pop would leave a depth above 0 here.
  EXPECT_EQ(GuiColors::Depth(), 0u);
}

}  // namespace
