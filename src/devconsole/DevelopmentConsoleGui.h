#pragma once
// The console's built-in view. Every frame it toggles the console when the console's
// ToggleGuiKey went down; in every GUI pass while the console is shown it draws, laid out for
// the console's ReferenceResolution and scaled to the screen, over every canvas and the rest of
// the GUI (Gui::TopSortingOrder): the background box, a header row with a button per tab and a
// red close button ("X") at its right end, the open tab's elements in window 309, and a
// vertical scrollbar. It takes every input event while shown: other GUI gets none (drawn
// before or after it), and every pointer or key event is marked used.
//
// `currentTabIndex` equal to the tab count means no tab is open; choosing a tab scrolls to the
// top. The scroll position and the content height (measured at the last draw) are shared by
// every view.
#include <memory>

#include "devconsole/ConsoleSkin.h"
#include "devconsole/DevelopmentConsole.h"
#include "engine/core/Component.h"
#include "engine/math/Rect.h"

namespace Corvane::Development::Console {

class DevelopmentConsoleGui : public Engine::Component {
 public:
  static constexpr int WindowId = 309;

  DevelopmentConsole* console = nullptr;
  int currentTabIndex = 0;
  static inline float offset = 0;
  static inline float contentHeight = 0;

  void OnUpdate() override;
  void OnGui() override;
  void OnDisabled() override;
  void OnRemoved() override;

  // The skin drawn with: the console's, else one of the default styles owned by the view.
  ConsoleSkin& Skin();

  // The console's rectangles for a screen, in reference units (tests measure them).
  struct Layout {
    Engine::Rect console, header, content, scrollbar;
  };
  static Layout ComputeLayout(const DevelopmentConsole& console, float screenWidth, float screenHeight);

  static void ResetStaticState() { offset = contentHeight = 0; }

 private:
  void DrawHeader(const Engine::Rect& header);
  void DrawTabHeader(const Engine::Rect& rect, const ConsoleTab& tab, int index);
  void DrawCloseButton(const Engine::Rect& rect);
  void DrawOpenTab(const Engine::Rect& content);
  void DrawContent(Engine::Rect rect);
  void DrawScrollbar(const Engine::Rect& bar);

  std::unique_ptr<ConsoleSkin> ownSkin;
};

}  // namespace Corvane::Development::Console
