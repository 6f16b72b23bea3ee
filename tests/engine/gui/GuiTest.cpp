// The immediate-mode GUI: events per pass, clicks and drags reported by the drawing calls,
// used events, the matrix, tints, windows and clipping, text fields, and the frame's passes.
#include "engine/gui/Gui.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/host/HeadlessHost.h"
#include "engine/platform/Screen.h"

namespace {

using Engine::Gui;
using Engine::GuiCommandKind;
using Engine::GuiEvent;
using Engine::GuiEventType;
using Engine::GuiStyle;
using Engine::GuiStyleKind;
using Engine::Rect;
using Engine::Vector2;

// Passes hand-made events to drawing functions through Gui::RunPass, then checks what the calls
// return, the values they edit and the resulting draw list. The same function runs once per event,
// so a click takes two passes, and the GUI has to remember between them which control took the
// press. The fixture resets that remembered state before each test and offers helpers that build
// pointer and key events. The last test takes the longer way, from scripted mouse input through
// HeadlessHost to a component's OnGui.
const GuiStyle& ButtonStyle() { return GuiStyle::Default(GuiStyleKind::Button); }

class GuiPasses : public ::testing::Test {
 protected:
  // The GUI is reached through static calls, so a held control or keyboard focus left by one test
  // would otherwise carry into the next.
  void SetUp() override {
    Engine::Screen::SetSize(800, 600);
    Gui::ResetState();
  }
  // The position is in screen pixels with y measured down from the top, before any matrix or
  // window offset is applied.
  static GuiEvent Pointer(GuiEventType type, Vector2 at) {
    GuiEvent e;
    e.type = type;
    e.screenPosition = at;
    return e;
  }
  // Typed text arrives as a character with no key code set, while Key below does the reverse; a
  // text field has to handle both forms of KeyDown.
  static GuiEvent Typed(char c) {
    GuiEvent e;
    e.type = GuiEventType::KeyDown;
    e.character = c;
    return e;
  }
  static GuiEvent Key(Engine::KeyCode key) {
    GuiEvent e;
    e.type = GuiEventType::KeyDown;
    e.keyCode = key;
    return e;
  }
  static void Repaint(const std::function<void()>& gui) { Gui::RunPass({GuiEventType::Repaint}, gui); }
  // Press and release at `at`, then at `release`; counts what `gui` reports per pass.
  static void Click(const std::function<void()>& gui, Vector2 at, Vector2 release) {
    Gui::RunPass(Pointer(GuiEventType::MouseDown, at), gui);
    Gui::RunPass(Pointer(GuiEventType::MouseUp, release), gui);
  }
};

TEST_F(GuiPasses, ButtonReportsAClickOnReleaseOverItOnly) {
  const Rect rect(100, 100, 200, 50);
  int clicks = 0;
  // The button's answer is added up over passes, so a button that reported on the press as well as
  // on the release would give 2 for one click.
  auto gui = [&] { clicks += Gui::Button(rect, "OK", ButtonStyle()) ? 1 : 0; };
  Click(gui, {150, 120}, {160, 130});
  EXPECT_EQ(clicks, 1);
  Click(gui, {150, 120}, {500, 500});  // dragged off before release
  EXPECT_EQ(clicks, 1);
  Click(gui, {50, 50}, {150, 120});  // released over it after pressing elsewhere
  EXPECT_EQ(clicks, 1);
  // The release must let go of the held control even when no click was reported, or later presses
  // would find it still taken.
  EXPECT_EQ(Gui::HotControl(), 0);
}

TEST_F(GuiPasses, UsedEventsDoNotReachLaterControls) {
  const Rect rect(100, 100, 200, 50);
  int first = 0, second = 0;
  // Both buttons cover the same rectangle, so only the order of the calls decides which one gets
  // the press.
  auto gui = [&] {
    first += Gui::Button(rect, "A", ButtonStyle()) ? 1 : 0;
    second += Gui::Button(rect, "B", ButtonStyle()) ? 1 : 0;
  };
  Click(gui, {150, 120}, {150, 120});
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  GuiEvent down = Pointer(GuiEventType::MouseDown, {150, 120});
  Gui::RunPass(down, [&] {
    Gui::Button(rect, "A", ButtonStyle());
    // Taking the press changes the current event's type to Used. Controls drawn later in the same
    // pass compare types and therefore no longer see a MouseDown.
    EXPECT_EQ(Gui::CurrentEvent().type, GuiEventType::Used);
  });
}

TEST_F(GuiPasses, OnlyTheRepaintPassDrawsAndTheMatrixScalesIt) {
  auto gui = [] {
    // The first pair is the scale and the second the offset. The matrix is set inside the function
    // because it has to apply in each pass, input passes included.
    Gui::SetMatrix({{2, 3}, {0, 0}});
    Gui::Box(Rect(10, 10, 100, 20), "hi", GuiStyle::Default(GuiStyleKind::Box));
  };
  Gui::RunPass({GuiEventType::Layout}, gui);
  EXPECT_TRUE(Gui::DrawList().commands.empty());
  Repaint(gui);
  const auto& commands = Gui::DrawList().commands;
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].kind, GuiCommandKind::Rect);
  // Each axis has its own factor: x 10 * 2 = 20, y 10 * 3 = 30, width 100 * 2 = 200 and height 20
  // * 3 = 60.
  EXPECT_EQ(commands[0].rect, Rect(20, 30, 200, 60));
  EXPECT_EQ(commands[1].kind, GuiCommandKind::Text);
  EXPECT_EQ(Gui::DrawList().TextOf(commands[1]), "hi");
  // Text has one size, and it follows the vertical factor 3 rather than the horizontal 2.
  EXPECT_FLOAT_EQ(commands[1].pixelSize, GuiStyle::DefaultFontSize * 3);
  // A press in screen pixels lands on the scaled rectangle.
  int clicks = 0;
  auto button = [&] {
    Gui::SetMatrix({{2, 3}, {0, 0}});
    clicks += Gui::Button(Rect(10, 10, 100, 20), "", ButtonStyle()) ? 1 : 0;
  };
  // The point (150, 80) lies within the scaled area, x 20 to 220 and y 30 to 90, but outside the
  // unscaled one, which ends at x 110 and y 30. A hit test that ignored the matrix would miss it.
  Click(button, {150, 80}, {150, 80});
  EXPECT_EQ(clicks, 1);
}

TEST_F(GuiPasses, TintsMultiplyBackgroundsAndDrawing) {
  GuiStyle style = GuiStyle::Default(GuiStyleKind::Box);
  // With a white background the recorded color is the product of the tints alone.
  style.normalBackground = Engine::Color::White();
  Repaint([&] {
    Gui::SetDrawingColor({0.5f, 1, 1, 1});
    Gui::SetBackgroundColor({1, 0.5f, 1, 0.5f});
    Gui::Box(Rect(0, 0, 10, 10), "", style);
    Gui::DrawTexture(Rect(0, 0, 10, 10), "");
  });
  const auto& commands = Gui::DrawList().commands;
  // The box's empty label adds no text command, so there is one command for the box and one for
  // the texture.
  ASSERT_EQ(commands.size(), 2u);
  // Multiplied per channel: (0.5, 1, 1, 1) times (1, 0.5, 1, 0.5) gives (0.5, 0.5, 1, 0.5). The
  // texture below takes the drawing color alone.
  EXPECT_EQ(commands[0].color, Engine::Color(0.5f, 0.5f, 1, 0.5f));
  EXPECT_EQ(commands[1].color, Engine::Color(0.5f, 1, 1, 1));
}

TEST_F(GuiPasses, SliderTakesThePressAndFollowsTheDrag) {
  const Rect track(100, 100, 400, 20);
  const GuiStyle& slider = GuiStyle::Default(GuiStyleKind::HorizontalSlider);
  const GuiStyle& thumb = GuiStyle::Default(GuiStyleKind::HorizontalSliderThumb);
  float value = 0;
  auto gui = [&] { value = Gui::HorizontalSlider(track, value, 0, 10, slider, thumb); };
  // Asks the GUI where the thumb would sit for 7 instead of working it out from the track, since
  // the thumb's own size affects that position.
  const Vector2 at7 = Gui::HorizontalSliderThumbCenter(track, 7, 0, 10, thumb);
  Gui::RunPass(Pointer(GuiEventType::MouseDown, at7), gui);
  EXPECT_FLOAT_EQ(value, 7);
  // Dragging keeps the slider even off its track; beyond the end it stops at the end.
  Gui::RunPass(Pointer(GuiEventType::MouseDrag, {900, 300}), gui);
  // The track ends at x 500, so a pointer at 900 would map to a value far above 10 without the
  // clamp.
  EXPECT_FLOAT_EQ(value, 10);
  Gui::RunPass(Pointer(GuiEventType::MouseUp, {900, 300}), gui);
  // This point is at the left end of the track and would bring the value to 0 if the slider were
  // still held after the release.
  Gui::RunPass(Pointer(GuiEventType::MouseDrag, {100, 110}), gui);
  EXPECT_FLOAT_EQ(value, 10);
  // A range of nothing pins the value at its start.
  float scroll = 0;
  const Rect bar(0, 0, 20, 300);
  auto vertical = [&] {
    // Both ends of the range are 0, so there is no span to map the pointer onto. The exact
    // comparison with 0 below would also fail on a NaN.
    scroll = Gui::VerticalSlider(bar, scroll, 0, 0, GuiStyle::Default(GuiStyleKind::VerticalScrollbar),
                                 GuiStyle::Default(GuiStyleKind::VerticalScrollbarThumb));
  };
  Gui::RunPass(Pointer(GuiEventType::MouseDown, {10, 250}), vertical);
  Gui::RunPass(Pointer(GuiEventType::MouseDrag, {10, 290}), vertical);
  EXPECT_EQ(scroll, 0);
}

TEST_F(GuiPasses, WindowContentIsRelativeAndClipped) {
  const Rect window(200, 100, 300, 200);
  int clicks = 0;
  auto gui = [&] {
    Gui::Window(7, window, [&](int id) {
      EXPECT_EQ(id, 7);
      EXPECT_EQ(Gui::CurrentWindow(), 7);
      // Positions are local to the window at (200, 100), so this button covers (210, 110) to (310,
      // 140) on screen.
      clicks += Gui::Button(Rect(10, 10, 100, 30), "in", ButtonStyle()) ? 1 : 0;
      // Adds 10 instead of 1, so the total reveals which button reported. On screen it spans (450,
      // 250) to (650, 450), while the window ends at (500, 300).
      clicks += Gui::Button(Rect(250, 150, 200, 200), "half out", ButtonStyle()) ? 10 : 0;
    });
  };
  Click(gui, {220, 120}, {220, 120});
  EXPECT_EQ(clicks, 1);
  // Inside the second button's rectangle but beyond the window's edge, so clipping has to apply to
  // input as well as to drawing.
  Click(gui, {600, 400}, {600, 400});  // on the part of the second button outside the window
  EXPECT_EQ(clicks, 1);
  Repaint(gui);
  EXPECT_EQ(Gui::WindowsDrawn(), std::vector<int>{7});
  const auto& commands = Gui::DrawList().commands;
  ASSERT_FALSE(commands.empty());
  EXPECT_EQ(commands[0].rect, Rect(210, 110, 100, 30));
  // The limits are the window's right and bottom edges: 200 + 300 = 500 and 100 + 200 = 300.
  for (const auto& c : commands) EXPECT_EQ(c.clip.XMax() <= 500 && c.clip.YMax() <= 300, true);
  // A press on the window's empty area is the window's.
  Gui::RunPass(Pointer(GuiEventType::MouseDown, {450, 130}), [&] {
    gui();
    // The point (450, 130) is (250, 30) in the window, right of the first button and above the
    // second. As neither takes the press, the window itself must use it, or controls beneath would
    // react.
    EXPECT_EQ(Gui::CurrentEvent().type, GuiEventType::Used);
  });
}

TEST_F(GuiPasses, TextFieldEditsWithinItsLimitOnlyWhileFocused) {
  std::string text = "ab";
  const Rect rect(0, 0, 200, 30);
  // The text is edited in place, and 4 is the greatest length that typing can reach.
  auto gui = [&] { Gui::TextField(rect, text, 4, GuiStyle::Default(GuiStyleKind::TextField)); };
  Gui::RunPass(Typed('x'), gui);
  EXPECT_EQ(text, "ab");  // not focused
  Click(gui, {10, 10}, {10, 10});
  // One pass per character: "c" and "d" fill the field from 2 to 4, then "e" and "f" are dropped.
  for (char c : std::string("cdef")) Gui::RunPass(Typed(c), gui);
  EXPECT_EQ(text, "abcd");
  Gui::RunPass(Key(Engine::KeyCode::Backspace), gui);
  EXPECT_EQ(text, "abc");
  Click(gui, {500, 500}, {500, 500});  // a press elsewhere takes the keyboard away
  Gui::RunPass(Typed('z'), gui);
  EXPECT_EQ(text, "abc");
}

TEST_F(GuiPasses, ScrollViewShiftsItsContent) {
  Vector2 scroll{0, 1000};
  Repaint([&] {
    scroll = Gui::BeginScrollView(Rect(0, 0, 100, 100), scroll, Rect(0, 0, 100, 400));
    Gui::DrawTexture(Rect(0, 300, 10, 10), "");
    Gui::EndScrollView();
  });
  // The content is 400 high and the view 100, so 400 - 100 = 300 is the furthest scroll; the
  // requested 1000 is cut to that.
  EXPECT_FLOAT_EQ(scroll.y, 300);  // clamped to the content
  const auto& commands = Gui::DrawList().commands;
  ASSERT_FALSE(commands.empty());
  // At scroll 300 the texture's y becomes 300 - 300 = 0. Looking at the last command leaves room
  // for anything the scroll view itself drew earlier.
  EXPECT_EQ(commands.back().rect, Rect(0, 0, 10, 10));
}

// The frame runs layout, repaint and one pass per input; the pointer comes from the mouse with
// y measured down from the top.
class ButtonProbe : public Engine::Component {
 public:
  std::vector<GuiEventType> events;
  int clicks = 0;
  void OnGui() override {
    // Recorded before the button is drawn, because a button that takes the event changes its type
    // to Used.
    events.push_back(Gui::CurrentEvent().type);
    if (Gui::Button(Rect(0, 0, 100, 100), "probe", ButtonStyle())) ++clicks;
  }
};

TEST(GuiFrame, PassesFollowTheFramesInput) {
  Engine::SceneManager::Register(0, "Probe", [](Engine::Scene&) {
    Engine::Node::Create("Probe")->AddComponent<ButtonProbe>();
  });
  Engine::HeadlessHost host({.screenWidth = 400, .screenHeight = 300});
  ASSERT_TRUE(host.Start());
  auto* probe = Engine::SceneManager::ActiveScene().FindRoot("Probe")->GetComponent<ButtonProbe>();
  host.Frame();
  // Drops the passes of the opening frame, so the list compared below covers exactly the press
  // frame and the release frame.
  probe->events.clear();
  // Mouse y counts up from the bottom: 300 - 250 = 50 from the top, inside the button's 0 to 100.
  host.MouseDown({50, 250});  // 50 px below the top
  host.Frame();
  host.MouseUp({50, 250});
  host.Frame();
  EXPECT_EQ(probe->clicks, 1);
  // The input pass comes after layout and repaint of its frame, so a click shows its effect on
  // screen one frame later at the earliest.
  EXPECT_EQ(probe->events,
            (std::vector<GuiEventType>{GuiEventType::Layout, GuiEventType::Repaint, GuiEventType::MouseDown,
                                       GuiEventType::Layout, GuiEventType::Repaint, GuiEventType::MouseUp}));
  // Here 300 - 50 = 250 from the top, well below the button. Without the flip this would count as
  // a click.
  host.MouseDown({50, 50});  // near the bottom: outside the button
  host.Frame();
  host.MouseUp({50, 50});
  host.Frame();
  EXPECT_EQ(probe->clicks, 1);
}

}  // namespace
