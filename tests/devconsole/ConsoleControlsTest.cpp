// The console's controls: fancy sliders' step buttons, snapping and clamping, toggles, buttons
// that vibrate before they act, colour fields' hexadecimal text, and drop-downs' shared list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "ConsoleFixture.h"
#include "devconsole/Button.h"
#include "devconsole/ColorField.h"
#include "devconsole/ConsoleStyles.h"
#include "devconsole/DropDown.h"
#include "devconsole/FancySliderFloat.h"
#include "devconsole/FancySliderInt.h"
#include "devconsole/SliderInt.h"
#include "devconsole/Toggle.h"
#include "engine/platform/Device.h"

namespace {

using namespace Corvane::Development::Console;
using Corvane::Development::Console::Runtime::ColorField;
using Engine::Gui;
using Engine::GuiEventType;
using Engine::Rect;
using Engine::Vector2;

// Drives one control at a time through GUI passes, with no tab or view around it. Each test builds
// an element over a local field, so the getter and the callback stand in for a game setting, and
// then sends pointer events at fixed points. Draw turns the element into a function that Frame and
// Click can run for every pass. Events run after the repaint of their frame, so a test that looks
// for a changed text draws one more frame first. The field and the record of callbacks together
// show both the value and how often it was raised.
class ConsoleControls : public DelvonTesting::ConsoleFixture {
 protected:
  // Draws an element as a container would, at `rect` (its height the element's content height).
  std::function<void()> Draw(GuiElementBase& element, Rect rect = Rect(0, 0, 562, 0)) {
    // The element is captured by reference and must outlive the returned function. Its height is
    // asked for anew in each pass, so a control whose height changes between passes is drawn with
    // the present one.
    return [this, &element, rect] {
      Rect r = rect;
      r.height = element.GetContentHeight();
      element.OnPreDraw(r, skin);
      element.OnDraw(r, skin);
    };
  }
  // The fancy slider's rows for the default line measures (16 + 2) at `rect`.
  static Vector2 MinusButton() { return {60, 30}; }
  // At the default width this is x 522, which is 40 in from the right edge.
  static Vector2 PlusButton(float width = 562) { return {width - 100 + 60, 30}; }
  // Two rows of 18 lie above, hence y 36. At the default width the row runs from x 150 to 422.
  static Rect SliderRow(float width = 562) { return Rect(150, 36, width - 290, 16); }
};

// Starting at the maximum, a step up would give 20.1, which is clamped back to 20; as that is no
// change, the callback stays silent. The step down then gives 19.9.
TEST_F(ConsoleControls, FancyFloatStepsStayInsideTheRange) {
  float field = 20;
  std::vector<float> written;
  // The assignment inside push_back updates the field and records the write in one go, so the size
  // of the list is the number of callbacks.
  FancySliderFloat slider("Range", 1, 20, 0.1f, [&](float v) { written.push_back(field = v); }, [&] { return field; });
  Click(Draw(slider), PlusButton());
  EXPECT_EQ(field, 20);
  EXPECT_TRUE(written.empty());
  Click(Draw(slider), MinusButton());
  EXPECT_FLOAT_EQ(field, 19.9f);
  ASSERT_EQ(written.size(), 1u);  // the slider row leaves the stepped value alone
  // The release was handled after its frame's repaint, so the new text needs another repaint to
  // appear in the draw list.
  Frame(Draw(slider));
  EXPECT_NE(FindText("19.9"), nullptr);
  EXPECT_NE(FindText("Range"), nullptr);
}

// A step of 0 could not move the value, so the slider takes 1 instead: 3 goes to 4, then two steps
// down lead to 2.
TEST_F(ConsoleControls, FancyIntWithStepZeroStepsByOne) {
  int field = 3;
  FancySliderInt slider("n", 0, 10, 0, [&](int v) { field = v; }, [&] { return field; });
  EXPECT_EQ(slider.snap, 1);
  Click(Draw(slider), PlusButton());
  EXPECT_EQ(field, 4);
  Click(Draw(slider), MinusButton());
  Click(Draw(slider), MinusButton());
  EXPECT_EQ(field, 2);
}

// Presses the slider row where the thumb would stand for a value between steps, and checks which
// step the field receives.
TEST_F(ConsoleControls, DraggedValuesSnapWithHalvesToEven) {
  struct Case {
    float dragTo;
    float expected;
  };
  // In steps of 0.5, 1.25 is 2.5 steps and goes to the even 2, giving 1.0, while 1.75 is 3.5 steps
  // and goes to 4, giving 2.0. The other two are no ties: 4.4 steps become 4 and 7.8 become 8.
  for (const Case c : {Case{1.25f, 1.0f}, Case{1.75f, 2.0f}, Case{2.2f, 2.0f}, Case{3.9f, 4.0f}}) {
    SCOPED_TRACE(c.dragTo);
    float field = 0;
    FancySliderFloat slider("s", 0, 4, 0.5f, [&](float v) { field = v; }, [&] { return field; });
    // Asking the GUI for the thumb's centre keeps the test free of the thumb's size. The row,
    // range and style must match those the slider draws with, or the press would stand for another
    // value.
    const Vector2 at = Gui::HorizontalSliderThumbCenter(
        SliderRow(), c.dragTo, 0, 4, skin.GetOrCreateStyle("Slider Thumb", Engine::GuiStyle::Default(Engine::GuiStyleKind::HorizontalSliderThumb)));
    // The press alone sets the value; no drag event is needed.
    Frame(Draw(slider), {Pointer(GuiEventType::MouseDown, at)});
    EXPECT_FLOAT_EQ(field, c.expected);
    // Lets go of the slider, so that the next case does not begin with a press still held.
    Frame(Draw(slider), {Pointer(GuiEventType::MouseUp, at)});
  }
}

TEST_F(ConsoleControls, AnOffStepFieldIsRewrittenOnItsFirstDrawAndAnOnStepOneIsLeftAlone) {
  struct Case {
    float field;
    float expected;
    int writes;
  };
  // 5.03 is 50.3 steps of 0.1 and becomes 5.0; 25 lies above the maximum and becomes 20. The cases
  // with 0 writes already sit on a step inside the range.
  for (const Case c : {Case{5.03f, 5.0f, 1}, Case{1.04f, 1.0f, 1}, Case{25.0f, 20.0f, 1}, Case{2.2f, 2.2f, 0},
                       Case{19.9f, 19.9f, 0}, Case{7.3f, 7.3f, 0}, Case{15.0f, 15.0f, 0}}) {
    SCOPED_TRACE(c.field);
    float field = c.field;
    int writes = 0;
    FancySliderFloat slider("s", 1, 20, 0.1f, [&](float v) { field = v; ++writes; }, [&] { return field; });
    // Two frames, because a rewrite must settle: the second draw finds the value on its step and
    // writes nothing more.
    Frame(Draw(slider));
    Frame(Draw(slider));
    EXPECT_EQ(field, c.expected);
    EXPECT_EQ(writes, c.writes);
  }
}

TEST_F(ConsoleControls, EveryMultipleOfAWrittenStepIsOnTheStep) {
  // Fields hold the float nearest a decimal (0.1f, 19.9f); those must never be rewritten.
  for (const auto& [step, count] : {std::pair{0.01f, 100}, std::pair{0.1f, 200}, std::pair{0.5f, 40}}) {
    // The counts cover 0 to 1 in hundredths, and 0 to 20 in tenths and in halves.
    for (int k = 0; k <= count; ++k) {
      // Goes through the step's decimal text because 0.1f is not exactly 0.1, and multiplying
      // would enlarge that error. The product is made in double and rounded once to the nearest
      // float.
      const auto value = static_cast<float>(k * static_cast<double>(std::strtod(
                                                   Engine::Format("{0}", step).c_str(), nullptr)));
      EXPECT_EQ(Styles::RoundToStep(value, step), value) << k << " x " << step;
    }
  }
  float field = 0.1f;
  int writes = 0;
  FancySliderFloat rings("Three Ring Distance (0.1)", 0.01f, 1, 0.01f, [&](float v) { field = v; ++writes; },
                         [&] { return field; });
  Frame(Draw(rings));
  EXPECT_EQ(writes, 0);
  // FindText compares whole texts, so the "(0.1)" within the caption cannot satisfy this.
  EXPECT_NE(FindText("0.1"), nullptr);
}

TEST_F(ConsoleControls, ToggleShowsItsValueAndAClickRaisesTheOtherOnce) {
  bool field = false;
  std::vector<bool> raised;
  Toggle toggle("Manual Dig", [&](bool v) { raised.push_back(field = v); }, [&] { return field; });
  Frame(Draw(toggle));
  EXPECT_NE(FindText("Off"), nullptr);
  EXPECT_EQ(FindText("On"), nullptr);
  // The control area starts right of the caption (562 / 2.5 = 224.8 wide).
  Click(Draw(toggle), {400, 8});
  EXPECT_EQ(raised, std::vector<bool>{true});
  Frame(Draw(toggle));
  EXPECT_NE(FindText("On"), nullptr);
  Click(Draw(toggle), {100, 8});  // on the caption: nothing
  EXPECT_EQ(raised, std::vector<bool>{true});
}

TEST_F(ConsoleControls, AButtonVibratesBeforeItsActionRuns) {
  // Stays -1 if the action never runs, so a 1 later shows both that it ran and that the vibration
  // came first.
  int vibrationsSeenByAction = -1;
  // SetUp does not reset this counter, so the counts are taken relative to it.
  const int start = Engine::Device::VibrationCount();
  Button button("Add 100 coins", [&] { vibrationsSeenByAction = Engine::Device::VibrationCount() - start; });
  Click(Draw(button), {10, 8});
  EXPECT_EQ(vibrationsSeenByAction, 1);
  EXPECT_EQ(Engine::Device::VibrationCount() - start, 1);
  Click(Draw(button), {10, 17});  // below its one line
  EXPECT_EQ(Engine::Device::VibrationCount() - start, 1);
}

TEST_F(ConsoleControls, SliderIntRoundsItsResultHalvesToEven) {
  int field = 0;
  SliderInt slider("i", 0, 4, [&](int v) { field = v; }, [&] { return field; });
  // The area right of the caption, which takes 562 / 2.5 = 224.8.
  const Rect control(224.8f, 0, 562 - 224.8f, 16);
  const auto& thumb = skin.GetOrCreateStyle("Slider Thumb", Engine::GuiStyle::Default(Engine::GuiStyleKind::HorizontalSliderThumb));
  Frame(Draw(slider), {Pointer(GuiEventType::MouseDown, Gui::HorizontalSliderThumbCenter(control, 2.6f, 0, 4, thumb))});
  EXPECT_EQ(field, 3);
}

// The channels 0.2, 0.4 and 0.6 times 255 are 51, 102 and 153, in hexadecimal 33, 66 and 99.
TEST_F(ConsoleControls, SixHexDigitsOfRedKeepTheAlphaAndOtherTextChangesNothing) {
  Engine::Color field{0.2f, 0.4f, 0.6f, 0.5f};
  int raised = 0;
  ColorField color("c", [&](Engine::Color v) { field = v; ++raised; }, [&] { return field; });
  EXPECT_EQ(color.hexColor, "336699FF");  // alpha shown as 1 without useAlpha
  // These are not hexadecimal digits, so parsing fails and the field keeps its colour.
  color.fieldText = "GGHHII";
  Frame(Draw(color));
  EXPECT_EQ(raised, 0);
  color.fieldText = "FF0000";
  Frame(Draw(color));
  EXPECT_EQ(field, Engine::Color(1, 0, 0, 0.5f));
  EXPECT_EQ(color.hexColor, "FF0000");
  EXPECT_EQ(raised, 1);
  // The same text again yields the colour the field already has, so nothing more is raised.
  Frame(Draw(color));
  EXPECT_EQ(raised, 1);
  Engine::Color parsed;
  // In the short form each digit is doubled: 0, F, 0, 8 become 00, FF, 00, 88, and 88 is 136. Five
  // digits fit no form.
  EXPECT_TRUE(ColorField::ParseHtmlColor("#0F08", parsed));
  EXPECT_EQ(parsed, Engine::Color(0, 1, 0, 136 / 255.0f));
  EXPECT_FALSE(ColorField::ParseHtmlColor("#12345", parsed));
}

TEST_F(ConsoleControls, DropDownsShareTheItemsOfTheLastMade) {
  DropDown first("a", {"one", "two"});
  DropDown second("b", {"x", "y", "z"});
  // The list is static and the later constructor replaced it, so `first` now offers x, y and z as
  // well.
  EXPECT_EQ(DropDown::list, (std::vector<std::string>{"x", "y", "z"}));
  Frame(Draw(first));
  EXPECT_NE(FindText("x"), nullptr);
  // Opening it lists every item; picking one closes it and shows it.
  Click(Draw(first), {400, 10});
  EXPECT_TRUE(first.show);
  Frame(Draw(first));
  EXPECT_NE(FindText("z"), nullptr);
  Click(Draw(first), {250, 25 + 80 + 40});
  EXPECT_FALSE(first.show);
  // Index 1 now means "y" from the shared list, not the "two" that `first` was made with.
  EXPECT_EQ(first.indexNumber, 1);
}

}  // namespace
