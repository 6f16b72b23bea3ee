#pragma once
// The immediate-mode GUI: controls drawn by calls that also report, in the same call, what the
// user did to them (a button returns true when it was clicked, a slider returns its dragged
// value). Components draw it in OnGui.
//
// Passes. Every frame the GUI pass runs OnGui of every component several times, once per GUI
// event: a layout event, a repaint event (the only one that draws), then one event per input of
// the frame, in this order: the pointer (mouse button 0 when it changed or is held, else the
// first touch) going down, dragging or going up, then each key that went down and each typed
// character. Code reads the event with CurrentEvent(); a control that takes an event marks it
// used (GuiEventType::Used), so GUI code that runs after it in the same pass ignores it.
//
// Coordinates are window pixels (origin top-left, y down) seen through the GUI matrix (a scale
// and an offset: screen = offset + scale x point) and the origin of the window or scroll view
// being drawn. Controls are identified by the order of their calls within a pass, the same in
// every pass of a frame; a press is held by its control (the hot control) until the pointer goes
// up. A text field that was clicked keeps the keyboard until a press lands elsewhere.
//
// Tints: the drawing tint multiplies everything drawn, the background tint backgrounds only.
// Both start white in every pass, and so does the matrix.
//
// Layers: what the GUI draws is a layer among the canvases (Canvas.h). Each command is drawn at
// the sorting order it was drawn in (DefaultSortingOrder outside any SortingOrderScope): over
// the canvases of that order or lower, under those of a higher one. The pointer reaches a control
// only where no raycast-target graphic of a canvas above the control's order lies under it, so a
// screen drawn over the GUI takes the presses that land on it; key events are not affected.
#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "engine/gui/GuiDrawList.h"
#include "engine/gui/GuiStyle.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/platform/Input.h"

namespace Engine {

enum class GuiEventType { Layout, Repaint, MouseDown, MouseDrag, MouseUp, KeyDown, Used };

struct GuiEvent {
  GuiEventType type = GuiEventType::Layout;
  Vector2 screenPosition;      // pointer events: window pixels, origin top-left
  KeyCode keyCode = KeyCode::None;  // key events: the key (None for a typed character)
  char character = 0;          // key events: the typed character (0 for a key)

  void Use() { type = GuiEventType::Used; }
  bool IsPointer() const {
    return type == GuiEventType::MouseDown || type == GuiEventType::MouseDrag || type == GuiEventType::MouseUp;
  }
};

struct GuiMatrix {
  Vector2 scale{1, 1};
  Vector2 offset{0, 0};
  friend bool operator==(const GuiMatrix& a, const GuiMatrix& b) {
    return a.scale.x == b.scale.x && a.scale.y == b.scale.y && a.offset.x == b.offset.x && a.offset.y == b.offset.y;
  }
};

struct Gui {
  // Passes ----------------------------------------------------------------------------------
  // The frame's passes (see above), built from this frame's input.
  static void RunPasses(const std::function<void()>& onGui);
  // One pass for `event` (tests and the pass runner).
  static void RunPass(const GuiEvent& event, const std::function<void()>& onGui);
  static GuiEvent& CurrentEvent();
  // What the last repaint pass drew.
  static const GuiDrawList& DrawList();
  // Forgets the hot and keyboard controls and the draw list (app start).
  static void ResetState();
  static int HotControl();
  static int KeyboardControl();

  // While an owner is set, pointer and key events reach only the controls drawn inside a
  // DrawingScope of that owner (a console over the game takes all input while it is shown);
  // everything else still draws. Null: every control gets input.
  static void SetExclusiveOwner(const void* owner);
  static const void* ExclusiveOwner();
  class DrawingScope {
   public:
    explicit DrawingScope(const void* owner);
    ~DrawingScope();
    DrawingScope(const DrawingScope&) = delete;
    DrawingScope& operator=(const DrawingScope&) = delete;

   private:
    const void* previous;
  };

  // The sorting order of what is drawn outside any SortingOrderScope, and one above every canvas.
  static constexpr int DefaultSortingOrder = 100;
  static constexpr int TopSortingOrder = std::numeric_limits<int>::max();
  // The sorting order controls are drawn at now.
  static int SortingOrder();
  // Draws at `sortingOrder` while it lives (nested scopes restore the outer order).
  class SortingOrderScope {
   public:
    explicit SortingOrderScope(int sortingOrder);
    ~SortingOrderScope();
    SortingOrderScope(const SortingOrderScope&) = delete;
    SortingOrderScope& operator=(const SortingOrderScope&) = delete;

   private:
    int previous;
  };

  // State of a pass -------------------------------------------------------------------------
  static GuiMatrix Matrix();
  static void SetMatrix(const GuiMatrix& matrix);
  static Color DrawingColor();
  static void SetDrawingColor(Color color);
  static Color BackgroundColor();
  static void SetBackgroundColor(Color color);
  // The pointer of the current event in the coordinates controls are drawn in.
  static Vector2 MousePosition();
  // A point of the current coordinates in window pixels, and back.
  static Vector2 ToScreen(Vector2 point);
  static Vector2 FromScreen(Vector2 screenPoint);

  // Controls --------------------------------------------------------------------------------
  static void Box(const Rect& rect, std::string_view text, const GuiStyle& style);
  static void Label(const Rect& rect, std::string_view text, const GuiStyle& style);
  // True in the pass of the release when a press on it is released over it.
  static bool Button(const Rect& rect, std::string_view text, const GuiStyle& style);
  // The value, flipped in the pass of a click.
  static bool Toggle(const Rect& rect, bool value, std::string_view text, const GuiStyle& style);
  // The value between `left` and `right` (either order) where the thumb is pressed or dragged.
  static float HorizontalSlider(const Rect& rect, float value, float left, float right, const GuiStyle& slider,
                                const GuiStyle& thumb);
  static float HorizontalSlider(const Rect& rect, float value, float left, float right);
  static float VerticalSlider(const Rect& rect, float value, float top, float bottom, const GuiStyle& slider,
                              const GuiStyle& thumb);
  // Edits `text` while it has the keyboard: typed characters are appended up to `maxLength`
  // bytes, backspace removes the last character. True when the text changed.
  static bool TextField(const Rect& rect, std::string& text, int maxLength, const GuiStyle& style);
  // `sprite` stretched over the rectangle, tinted by the drawing tint; a plain rectangle of the
  // tint when the name is empty.
  static void DrawTexture(const Rect& rect, std::string_view sprite);

  // Where a slider's thumb centre lies for a value, in the current coordinates (tests press there).
  static Vector2 HorizontalSliderThumbCenter(const Rect& rect, float value, float left, float right,
                                             const GuiStyle& thumb);
  static Vector2 VerticalSliderThumbCenter(const Rect& rect, float value, float top, float bottom,
                                           const GuiStyle& thumb);

  // Containers ------------------------------------------------------------------------------
  // A window: its content is clipped to `rect` and drawn in coordinates relative to its corner.
  // `id` names it; the pointer pressed inside it is taken by it when no control inside did.
  static void BeginWindow(int id, const Rect& rect, const GuiStyle& style);
  static void EndWindow();
  template <class Content>
  static void Window(int id, const Rect& rect, Content&& content, const GuiStyle& style = GuiStyle::Default(GuiStyleKind::Window)) {
    BeginWindow(id, rect, style);
    content(id);
    EndWindow();
  }
  // A scroll view: content drawn in `viewRect`'s coordinates shifted by the returned scroll
  // position, clipped to `position`; a vertical scrollbar at its right edge when the view is
  // taller. Returns the scroll position after this pass.
  static Vector2 BeginScrollView(const Rect& position, Vector2 scrollPosition, const Rect& viewRect);
  static void EndScrollView();
  // The id of the innermost window being drawn (0 outside any).
  static int CurrentWindow();
  // Windows opened in the last repaint pass, in order (tests check which were drawn).
  static const std::vector<int>& WindowsDrawn();
};

}  // namespace Engine
