/*
 * Draws the console in each GUI pass and routes input to it. A pass first settles who owns the
 * input, then scales reference units to the screen, computes the rectangles and draws backdrop,
 * header, open tab and scrollbar in that order. Scrolling is a loop through two shared values:
 * drawing the content measures its height, the scrollbar turns that height into a range and writes
 * the offset, and the next content draw shifts its elements up by it. Tab choice and visibility
 * can change in the middle of a pass.
 */
#include "devconsole/DevelopmentConsoleGui.h"

#include <algorithm>
#include <cmath>

#include "devconsole/GuiColors.h"
#include "engine/gui/Gui.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"

namespace Corvane::Development::Console {

using Engine::Gui;
using Engine::GuiStyle;
using Engine::GuiStyleKind;
using Engine::Rect;

// The key is tested here rather than in OnGui because OnGui runs for several events in a frame and
// could toggle more than once for one press.
void DevelopmentConsoleGui::OnUpdate() {
  if (console && Engine::Input::GetKeyDown(console->ToggleGuiKey))
    DevelopmentConsole::SetActive(!DevelopmentConsole::IsActive());
}

// A disabled view must give up its claim on input, or the rest of the GUI would stay shut out. The
// comparison protects a claim held by another view.
void DevelopmentConsoleGui::OnDisabled() {
  if (Gui::ExclusiveOwner() == this) Gui::SetExclusiveOwner(nullptr);
}

void DevelopmentConsoleGui::OnRemoved() {
  if (Gui::ExclusiveOwner() == this) Gui::SetExclusiveOwner(nullptr);
}

// The console's own skin is looked up on each call, so assigning one takes effect at once. The
// fallback is built once and kept, so later changes to FontSize do not reach it.
ConsoleSkin& DevelopmentConsoleGui::Skin() {
  if (console && console->Skin) return *console->Skin;
  if (!ownSkin) {
    ownSkin = std::make_unique<ConsoleSkin>(ConsoleSkin::CreateViewSkin());
    ownSkin->fontSize = console ? console->FontSize : 0.0f;
    // The skin's font size applies only to styles it creates later; those already in the list need
    // it set one by one.
    if (ownSkin->fontSize > 0.0f)
      for (GuiStyle& style : ownSkin->Styles) style.fontSize = ownSkin->fontSize;
  }
  return *ownSkin;
}

// Needs a reference resolution above zero in both directions, which OnGui checks first. With the
// default settings on a 540 x 960 screen both scales are 0.5, so the console measures 1080 x 1920.
// The inner width is 1080 - 8 = 1072, and the content starts at (4, 80) and measures 952 x 1836.
DevelopmentConsoleGui::Layout DevelopmentConsoleGui::ComputeLayout(const DevelopmentConsole& c, float W, float H) {
  const float sx = W / static_cast<float>(c.ReferenceResolution.x);
  const float sy = H / static_cast<float>(c.ReferenceResolution.y);
  Layout layout;
  // The corner is in pixels, the sizes in reference units; with the default anchors both agree.
  const float minX = c.anchorsMin.x * W;
  const float minY = c.anchorsMin.y * H;
  const float consoleWidth = (c.anchorsMax.x * W - minX) / sx;
  const float consoleHeight = (c.anchorsMax.y * H - minY) / sy;
  layout.console = Rect(minX, minY, consoleWidth, consoleHeight);
  const float innerWidth = consoleWidth - (c.PaddingX.x + c.PaddingX.y);
  layout.header = Rect(minX + c.PaddingX.x, minY + c.PaddingY.y, innerWidth, c.HeaderHeight);
  layout.content = Rect(minX + c.PaddingX.x, minY + c.HeaderHeight + c.HeaderSpacing + c.PaddingY.y, innerWidth - 120,
                        consoleHeight - (c.HeaderHeight + c.HeaderSpacing) - (c.PaddingY.x + c.PaddingY.y));
  layout.scrollbar = layout.content;
  layout.scrollbar.x = layout.content.width + 50;
  // This comes to 90 for any console width: the 120 units held back from the content, less 30.
  layout.scrollbar.width = innerWidth - layout.content.width - 30;
  return layout;
}

void DevelopmentConsoleGui::OnGui() {
  const Engine::GuiEventType type = Gui::CurrentEvent().type;
  // The first pass of a frame decides who gets this frame's input.
  if (type == Engine::GuiEventType::Layout) {
    if (DevelopmentConsole::IsActive() && console) {
      Gui::SetExclusiveOwner(this);
    } else if (Gui::ExclusiveOwner() == this) {
      Gui::SetExclusiveOwner(nullptr);
    }
  }
  // This return comes after the ownership step so that a hidden console still releases its claim
  // on input.
  if (!DevelopmentConsole::IsActive() || !console) return;
  if (console->ReferenceResolution.x <= 0 || console->ReferenceResolution.y <= 0) return;
  const Gui::DrawingScope scope(this);
  // Over every screen of the game, pop-ups and ads included.
  const Gui::SortingOrderScope layer(Gui::TopSortingOrder);

  const auto W = static_cast<float>(Engine::Screen::Width());
  const auto H = static_cast<float>(Engine::Screen::Height());
  const Engine::GuiMatrix saved = Gui::Matrix();
  Gui::SetMatrix({{W / static_cast<float>(console->ReferenceResolution.x),
                   H / static_cast<float>(console->ReferenceResolution.y)},
                  {0, 0}});
  // The two pushes here are matched by the pops after the scrollbar, and the matrix is restored
  // after them, so a return added in between would leave tint and scale in force for whatever is
  // drawn next.
  GuiColors::PushGuiColor(console->ForegroundColor);
  GuiColors::PushBackgroundColor(console->BackgroundColor);

  const Layout layout = ComputeLayout(*console, W, H);
  ConsoleSkin& skin = Skin();
  Gui::Box(layout.console, "", skin.GetOrCreateStyle("Box", GuiStyle::Default(GuiStyleKind::Box)));
  // A reset can empty the tab list while this view keeps its index. With index 3 and no tabs left
  // it becomes 0, equal to the count, so no tab is drawn and GetTab is not asked for one out of
  // range.
  currentTabIndex = std::min(currentTabIndex, DevelopmentConsole::TabCount());
  DrawHeader(layout.header);
  DrawOpenTab(layout.content);
  DrawScrollbar(layout.scrollbar);

  GuiColors::PopGuiColor();
  GuiColors::PopBackgroundColor();
  Engine::GuiEvent& event = Gui::CurrentEvent();
  // Done after all drawing, so the console's own controls get to see the event before it is marked
  // used.
  if (event.type != Engine::GuiEventType::Layout && event.type != Engine::GuiEventType::Repaint) event.Use();
  Gui::SetMatrix(saved);
}

// The close button is a square as high as the header, and the tabs share what is left after a gap
// of 10. With an inner width of 1072, height 60 and three tabs, each is (1072 - 70) / 3 = 334
// wide. With no tabs the division gives a width that nothing uses, as the loop does not run.
void DevelopmentConsoleGui::DrawHeader(const Rect& h) {
  const int n = DevelopmentConsole::TabCount();
  const Rect close(h.x + h.width - h.height, h.y, h.height, h.height);
  Rect tab = h;
  tab.width = (h.width - (close.width + 10)) / static_cast<float>(n);
  for (int i = 0; i < n; ++i) {
    DrawTabHeader(tab, DevelopmentConsole::GetTab(i), i);
    tab.x += tab.width;
  }
  DrawCloseButton(close);
}

// Either branch pushes exactly one background colour, which the single pop at the end removes. The
// open tab is a plain box, so pressing it does not reset the scroll position.
void DevelopmentConsoleGui::DrawTabHeader(const Rect& rect, const ConsoleTab& tab, int index) {
  ConsoleSkin& skin = Skin();
  if (index == currentTabIndex) {
    GuiColors::PushBackgroundColor(console->HeaderColorActive);
    Gui::Box(rect, tab.Name(), skin.GetOrCreateStyle("Tab Open", GuiStyle::Default(GuiStyleKind::Box)));
  } else {
    GuiColors::PushBackgroundColor(console->HeaderColor);
    if (Gui::Button(rect, tab.Name(), skin.GetOrCreateStyle("Tab Closed", GuiStyle::Default(GuiStyleKind::Box)))) {
      currentTabIndex = index;
      offset = 0;
    }
  }
  GuiColors::PopBackgroundColor();
}

// Hiding the console here does not cut the pass short: OnGui has already tested visibility, so the
// remaining parts are still drawn.
void DevelopmentConsoleGui::DrawCloseButton(const Rect& rect) {
  GuiColors::PushBackgroundColor(Engine::Color::Red());
  if (Gui::Button(rect, "X", Skin().GetOrCreateStyle("Tab Closed", GuiStyle::Default(GuiStyleKind::Button))))
    DevelopmentConsole::SetActive(false);
  GuiColors::PopBackgroundColor();
}

void DevelopmentConsoleGui::DrawOpenTab(const Rect& content) {
  if (currentTabIndex >= DevelopmentConsole::TabCount()) return;
  Rect inner = content;
  inner.width -= 30;
  Rect window = content;
  window.width += 10;
  // The rectangle is captured by value, so the callback does not depend on this method's locals
  // still existing when it runs.
  Gui::Window(WindowId, window, [this, inner](int) { DrawContent(inner); });
}

// Vertical positions start at 0 because they count from the window's top, not the screen's. OnDraw
// takes the rectangle by reference, so a change an element makes to its position or width carries
// over to the elements after it; the height is set afresh for each.
void DevelopmentConsoleGui::DrawContent(Rect r) {
  r.y = 0;
  ConsoleTab& tab = DevelopmentConsole::GetTab(currentTabIndex);
  ConsoleSkin& skin = Skin();
  GuiColors::PushBackgroundColor(console->ForegroundColor);
  r.y -= offset;
  for (int i = 0; i < tab.ElementCount(); ++i) {
    GuiElementBase& element = tab.GetGuiElement(i);
    const float height = element.GetContentHeight();
    r.height = height;
    element.OnPreDraw(r, skin);
    element.OnDraw(r, skin);
    r.y += height + console->ElementPadding;
  }
  // Adding the offset back makes the height independent of scrolling. Two elements 34 high with
  // padding 20, scrolled by 30, run from -30 to 78, giving 108, which includes the padding after
  // the last one.
  contentHeight = r.y + offset;
  GuiColors::PopBackgroundColor();
}

void DevelopmentConsoleGui::DrawScrollbar(const Rect& bar) {
  ConsoleSkin& skin = Skin();
  GuiColors::PushBackgroundColor(console->ForegroundColor);
  float range = contentHeight - bar.height;
  // Content shorter than the bar gives a range of 0, and the negated test also catches a NaN.
  // Content 2000 high in a bar of 1836 leaves 164 to scroll.
  if (!(range >= 0.0f)) range = 0.0f;
  offset = Gui::VerticalSlider(bar, offset, 0.0f, range,
                               skin.GetOrCreateStyle("Scrollbar Vertical", GuiStyle::Default(GuiStyleKind::VerticalScrollbar)),
                               skin.GetOrCreateStyle("Scrollbar Vertical Thumb",
                                                     GuiStyle::Default(GuiStyleKind::VerticalScrollbarThumb)));
  GuiColors::PopBackgroundColor();
}

}  // namespace Corvane::Development::Console
