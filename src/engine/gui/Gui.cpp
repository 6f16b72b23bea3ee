/*
 * Runs an immediate-mode GUI by calling the same drawing callback once per event, with one
 * process-wide state object carrying the event, tints, matrix, container stack and draw list.
 * RunPasses turns the frame's input into events, and RunPass brackets each callback with BeginPass
 * and EndPass, which reset the per-pass state. Controls number themselves in call order, test the
 * pointer through Hit, mark a taken event used, and append draw commands on repaint. The hot and
 * keyboard ids link a press in one pass to drags, releases and typing in later ones, so the
 * callback must make the same calls in the same order in each pass.
 */
#include "engine/gui/Gui.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Graphic.h"
#include "engine/core/Systems.h"
#include "engine/platform/Screen.h"
#include "engine/text/TextMetrics.h"

namespace Engine {
namespace {

// A container being drawn: where its coordinates start (in the coordinates of the matrix) and
// what it clips to (window pixels).
struct Container {
  // Sums the offsets of the enclosing containers, before the matrix is applied; ToScreen adds it
  // to a point and then scales.
  Vector2 origin;
  // Already in window pixels, so a matrix change inside a container moves its content but not its
  // clip.
  Rect clip;
  int window = 0;
  // Scroll views: their area, content and scroll, for the bar drawn when they end.
  bool scrollView = false;
  // In the coordinates of the enclosing container. Windows fill it too: EndWindow hit-tests it
  // once the window has been popped.
  Rect position;
  Rect view;
  Vector2 scroll;
};

// Part of this lives for one pass and is reset by BeginPass. The hot and keyboard ids, the
// exclusive and drawing owners and the pointer tracking survive from pass to pass.
struct GuiState {
  // A copy of the pass's event. A control that takes it changes the type to Used, which hides it
  // from the controls called later in the pass.
  GuiEvent event;
  GuiDrawList list;
  std::vector<int> windowsDrawn;
  // Id of the control holding the press, 0 for none.
  int hot = 0;
  int keyboard = 0;
  const void* exclusive = nullptr;
  const void* drawing = nullptr;
  int sortingOrder = Gui::DefaultSortingOrder;
  // Pointer passes: whether a canvas takes the pointer at its position, and that canvas's order.
  // Looked up by the pass's first hit test that needs it (a drag over the joystick's canvas, the
  // usual pointer pass, hits no control and never walks the canvases).
  bool pointerLooked = true;
  bool pointerOnCanvas = false;
  int canvasOrder = 0;
  // The last id handed out in this pass. It restarts at 0, so the first control gets 1 and 0 stays
  // free to mean no control.
  int nextId = 0;
  GuiMatrix matrix;
  Color color = Color::White();
  Color background = Color::White();
  std::vector<Container> containers;
  // Pointer tracking between frames.
  bool pointerHeld = false;
  // Where the last pointer event was, in top-left window pixels; RunPasses compares the held mouse
  // with it to skip drags that did not move.
  Vector2 lastPointer;
};

// Built on first use and never replaced, so references to it stay valid across the GUI callback,
// which changes the same object.
GuiState& State() {
  static GuiState state;
  return state;
}

// Rectangles that do not overlap give an empty one instead of a negative size: spans 0..10 and
// 20..30 give x0 = 20 and x1 = 10, and the right edge is raised to 20, so the width is 0.
Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.XMin(), b.XMin());
  const float y0 = std::max(a.YMin(), b.YMin());
  const float x1 = std::min(a.XMax(), b.XMax());
  const float y1 = std::min(a.YMax(), b.YMax());
  return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// Needs a non-empty stack, which holds between BeginPass and EndPass because the root container is
// pushed first and the End calls never pop it.
const Container& Top() { return State().containers.back(); }

// The corners are sorted again after the transform, because a negative matrix scale swaps them.
Rect ScreenRect(const Rect& rect) {
  const Vector2 a = Gui::ToScreen(rect.Min());
  const Vector2 b = Gui::ToScreen(rect.Max());
  return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

bool Repainting() { return State().event.type == GuiEventType::Repaint; }

int NextId() { return ++State().nextId; }

// Whether input events may reach the controls being drawn now.
bool Receives() {
  // Owners are compared by address only. With an exclusive owner set, a control outside that
  // owner's DrawingScope fails Hit but still repaints.
  const GuiState& s = State();
  return s.exclusive == nullptr || s.exclusive == s.drawing;
}

// Whether a canvas drawn over the controls being drawn now takes the pointer.
bool UnderCanvas() {
  GuiState& s = State();
  if (!s.pointerLooked) {
    // Set before the raycast, so a miss is remembered too and the canvases are walked at most once
    // per pass.
    s.pointerLooked = true;
    // Canvases take screen points from the bottom-left.
    const Vector2 point{s.event.screenPosition.x, static_cast<float>(Screen::Height()) - s.event.screenPosition.y};
    if (const Graphic* hit = Canvas::RaycastAll(point)) {
      if (const Canvas* canvas = hit->GetCanvas()) {
        s.pointerOnCanvas = true;
        s.canvasOrder = canvas->sortingOrder;
      }
    }
  }
  // The raycast result is cached but the comparison is not, since the sorting order can change
  // between controls. Only a strictly higher canvas blocks: at order 100, a canvas of 100 lets the
  // press through and one of 101 takes it.
  return s.pointerOnCanvas && s.canvasOrder > s.sortingOrder;
}

// Whether the current pointer event lies on `rect` and inside what is visible of it.
bool Hit(const Rect& rect) {
  // Two coordinate systems meet here: the rectangle is tested in the current container's
  // coordinates, the clip in window pixels. UnderCanvas stands last so that its raycast runs only
  // when the cheaper tests have passed.
  const GuiState& s = State();
  return s.event.IsPointer() && Receives() && rect.Contains(Gui::MousePosition()) &&
         Top().clip.Contains(s.event.screenPosition) && !UnderCanvas();
}

// Stamps the command with the current sorting order and appends it, so commands keep call order.
// For textures `text` carries the sprite name; an empty string stores nothing and leaves offset
// and length 0.
void PushCommand(GuiCommandKind kind, const Rect& screen, const Rect& clip, Color color, std::string_view text,
                 float pixelSize) {
  GuiState& s = State();
  GuiCommand command;
  command.kind = kind;
  command.rect = screen;
  command.clip = clip;
  command.color = color;
  command.pixelSize = pixelSize;
  command.sortingOrder = s.sortingOrder;
  command.textOffset = text.empty() ? 0 : s.list.Store(text);
  command.textLength = static_cast<uint32_t>(text.size());
  s.list.commands.push_back(command);
}

void DrawBackground(const Rect& rect, const GuiStyle& style, Color background) {
  const GuiState& s = State();
  // Both tints multiply the style's colour, alpha included, so a zero alpha in one of the three
  // skips the command.
  const Color color = background * s.background * s.color;
  if (color.a <= 0.0f) return;
  const Rect screen = ScreenRect(rect);
  if (style.background.empty()) {
    PushCommand(GuiCommandKind::Rect, screen, Top().clip, color, {}, 0.0f);
  } else {
    PushCommand(GuiCommandKind::Texture, screen, Top().clip, color, style.background, 0.0f);
  }
}

// Sums advances per character, not per byte. A multi-byte UTF-8 character is measured as one
// U+FFFD: for the bytes C3 A9, C3 adds one replacement advance and A9 is skipped.
float TextWidth(std::string_view text, float pixelSize) {
  const TextMetrics& metrics = TextMetrics::Current();
  float width = 0.0f;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x80 && byte < 0xC0) continue;  // continuation bytes belong to the character before
    width += metrics.Advance(byte < 0x80 ? char32_t(byte) : char32_t(0xFFFD), pixelSize);
  }
  return width;
}

void DrawText(const Rect& rect, std::string_view text, const GuiStyle& style) {
  if (text.empty()) return;
  const GuiState& s = State();
  const Color color = style.textColor * s.color;
  if (color.a <= 0.0f) return;
  const float pixelSize = style.FontSizeOrDefault() * std::fabs(s.matrix.scale.y);
  // Written as a negated comparison so that a NaN size is rejected along with the tiny ones.
  if (!(pixelSize > 0.5f)) return;
  const Rect screen = ScreenRect(rect);
  const float padX = style.padding * std::fabs(s.matrix.scale.x);
  const float padY = style.padding * std::fabs(s.matrix.scale.y);
  const Rect inner(screen.x + padX, screen.y + padY, std::max(0.0f, screen.width - 2 * padX),
                   std::max(0.0f, screen.height - 2 * padY));
  const float width = TextWidth(text, pixelSize);
  // The alignment's value is read as a 3 by 3 grid, row by row. Value 5 gives 5 % 3 = 2, so
  // horizontal 1.0 (right), and 5 / 3 = 1, so vertical 0.5 (middle).
  const int anchor = static_cast<int>(style.alignment);
  const float horizontal = anchor % 3 * 0.5f;
  const float vertical = anchor / 3 * 0.5f;
  // When the text is wider than the inner area the difference is negative, so centred text sticks
  // out equally on both sides and right-aligned text sticks out on the left.
  const float x = inner.x + (inner.width - width) * horizontal;
  const float y = inner.y + (inner.height - pixelSize) * vertical;
  // Text that fits its control needs only the container's clip, so runs of controls share one
  // clip rectangle (one draw call in the window) and only overflowing text is cut at its control.
  const bool fits = x >= screen.XMin() && x + width <= screen.XMax() && y >= screen.YMin() &&
                    y + pixelSize <= screen.YMax();
  PushCommand(GuiCommandKind::Text, Rect(x, y, width, pixelSize), fits ? Top().clip : Intersect(Top().clip, screen),
              color, text, pixelSize);
}

// Without a fixed extent the thumb is square, as long as the track is thick.
float ThumbExtent(const GuiStyle& thumb, float thickness) {
  return thumb.fixedExtent > 0.0f ? thumb.fixedExtent : thickness;
}

// Works for ranges in either direction: 15 between 20 and 10 is -5 / -10 = 0.5. An empty range or
// a non-finite value gives 0, which avoids a division by zero and a NaN thumb position.
float ShareOf(float value, float from, float to) {
  if (from == to || !std::isfinite(value)) return 0.0f;
  return std::clamp((value - from) / (to - from), 0.0f, 1.0f);
}

// A slider along one axis: `along` picks x (true) or y of points and rectangles.
float Slider(const Rect& rect, float value, float from, float to, const GuiStyle& track, const GuiStyle& thumb,
             bool horizontal) {
  GuiState& s = State();
  const int id = NextId();
  const float start = horizontal ? rect.x : rect.y;
  const float length = horizontal ? rect.width : rect.height;
  // Capped at the track's length, so the travel computed from it is never negative for a track of
  // positive length.
  const float extent = std::min(ThumbExtent(thumb, horizontal ? rect.height : rect.width), length);
  const auto valueAt = [&](Vector2 point) {
    const float travel = length - extent;
    if (travel <= 0.0f) return from;
    // Centres the thumb on the pointer. On a track from 0 to 100 with a thumb of 20 the travel is
    // 80, so a press at 50 gives (50 - 0 - 10) / 80 = 0.5, and at 10 or below the result is
    // `from`.
    const float t = std::clamp(((horizontal ? point.x : point.y) - start - extent * 0.5f) / travel, 0.0f, 1.0f);
    return from + (to - from) * t;
  };
  switch (s.event.type) {
    case GuiEventType::MouseDown:
      if (Hit(rect)) {
        s.hot = id;
        value = valueAt(Gui::MousePosition());
        s.event.Use();
      }
      break;
    case GuiEventType::MouseDrag:
      // Tests the hot id and not Hit, so a drag goes on after the pointer leaves the track, with
      // the value held at the nearer end.
      if (s.hot == id) {
        value = valueAt(Gui::MousePosition());
        s.event.Use();
      }
      break;
    case GuiEventType::MouseUp:
      if (s.hot == id) {
        s.hot = 0;
        s.event.Use();
      }
      break;
    case GuiEventType::Repaint: {
      DrawBackground(rect, track, track.normalBackground);
      const float position = start + (length - extent) * ShareOf(value, from, to);
      const Rect thumbRect = horizontal ? Rect(position, rect.y, extent, rect.height)
                                        : Rect(rect.x, position, rect.width, extent);
      // An active background with zero alpha counts as not set, and the normal one stays in use
      // during the press.
      DrawBackground(thumbRect, thumb, s.hot == id && thumb.activeBackground.a > 0 ? thumb.activeBackground
                                                                                  : thumb.normalBackground);
      break;
    }
    default:
      break;
  }
  // Like the thumb, the value stays within the track's range.
  if (!std::isfinite(value)) return from;
  // The bounds are sorted because std::clamp needs low before high and `from` may be the larger.
  // This runs in each pass, so an out-of-range value from the caller comes back corrected even in
  // the layout pass.
  return std::clamp(value, std::min(from, to), std::max(from, to));
}

// Press and release over the same control: true on the release.
bool Clickable(const Rect& rect, int id) {
  GuiState& s = State();
  if (s.event.type == GuiEventType::MouseDown && Hit(rect)) {
    s.hot = id;
    s.event.Use();
  } else if (s.event.type == GuiEventType::MouseDrag && s.hot == id) {
    s.event.Use();
  } else if (s.event.type == GuiEventType::MouseUp && s.hot == id) {
    s.hot = 0;
    // Must come before Use: Hit accepts only pointer events, and a used event is no longer one. A
    // release outside the control is still taken, but returns false.
    const bool over = Hit(rect);
    s.event.Use();
    return over;
  }
  return false;
}

// Resets what must be the same at the start of each pass, above all the id counter, so a control
// gets the same id in the press, drag and release passes.
void BeginPass(const GuiEvent& event) {
  GuiState& s = State();
  s.event = event;
  s.nextId = 0;
  s.matrix = {};
  s.color = Color::White();
  s.background = Color::White();
  s.sortingOrder = Gui::DefaultSortingOrder;
  s.pointerOnCanvas = false;
  // Passes without a pointer count as already looked up, so they never raycast.
  s.pointerLooked = !event.IsPointer();
  s.containers.clear();
  Container root;
  // The root container clips to the whole window and has a zero origin, so controls outside any
  // window need no special case.
  root.clip = Rect(0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
  s.containers.push_back(root);
  // Cleared only for a repaint, so the input passes that follow leave the drawn list readable
  // through DrawList.
  if (event.type == GuiEventType::Repaint) {
    s.list.Clear();
    s.windowsDrawn.clear();
  }
}

// Takes the type from the caller, because the event in the state may have become Used during the
// pass.
void EndPass(GuiEventType type) {
  GuiState& s = State();
  // A press whose control was not drawn again is let go with the pointer.
  if (type == GuiEventType::MouseUp) s.hot = 0;
  s.containers.clear();
}

// Flips y from bottom-up to top-down: in a window 600 high, an input y of 100 becomes 500.
Vector2 PointerPosition(Vector2 bottomUp) { return {bottomUp.x, static_cast<float>(Screen::Height()) - bottomUp.y}; }

constexpr std::array<KeyCode, 23> EventKeys = {
    KeyCode::Backspace, KeyCode::Tab,       KeyCode::Return,     KeyCode::Escape,    KeyCode::Delete,
    KeyCode::UpArrow,   KeyCode::DownArrow, KeyCode::RightArrow, KeyCode::LeftArrow, KeyCode::F1,
    KeyCode::F2,        KeyCode::F3,        KeyCode::F4,         KeyCode::F5,        KeyCode::F6,
    KeyCode::F7,        KeyCode::F8,        KeyCode::F9,         KeyCode::F10,       KeyCode::F11,
    KeyCode::F12,       KeyCode::Space,     KeyCode::None};

}  // namespace

// An empty callback is allowed; the state is still set up and cleared around it.
void Gui::RunPass(const GuiEvent& event, const std::function<void()>& onGui) {
  BeginPass(event);
  if (onGui) onGui();
  EndPass(event.type);
}

void Gui::RunPasses(const std::function<void()>& onGui) {
  GuiState& s = State();
  GuiEvent event;
  event.type = GuiEventType::Layout;
  RunPass(event, onGui);
  // The repaint comes before the input passes, so what a click or key changes is drawn in the next
  // frame's repaint.
  event.type = GuiEventType::Repaint;
  RunPass(event, onGui);

  // The pointer: the mouse's left button while it is involved, else the first touch.
  GuiEvent pointer;
  // Used stands for "no pointer event" here; if no branch below replaces it, the pointer pass is
  // skipped.
  pointer.type = GuiEventType::Used;
  const Vector2 mouse = PointerPosition(Input::MousePosition());
  // The branches exclude one another, so a frame has at most one pointer pass, and touches are
  // looked at only when the mouse button is not involved.
  if (Input::GetMouseButtonDown(0)) {
    pointer = {GuiEventType::MouseDown, mouse};
  } else if (Input::GetMouseButtonUp(0)) {
    pointer = {GuiEventType::MouseUp, mouse};
  } else if (Input::GetMouseButton(0)) {
    // A held mouse that stays put causes no pass. The first test lets a drag through when the
    // button is held but no earlier press was recorded.
    if (!s.pointerHeld || mouse.x != s.lastPointer.x || mouse.y != s.lastPointer.y)
      pointer = {GuiEventType::MouseDrag, mouse};
  } else if (Input::TouchCount() > 0) {
    const Touch touch = Input::GetTouch(0);
    const Vector2 at = PointerPosition(touch.position);
    if (touch.phase == TouchPhase::Began) {
      pointer = {GuiEventType::MouseDown, at};
    } else if (touch.phase == TouchPhase::Moved) {
      pointer = {GuiEventType::MouseDrag, at};
    } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
      pointer = {GuiEventType::MouseUp, at};
    }
  }
  if (pointer.type != GuiEventType::Used) {
    // Recorded before the pass runs, and left as it was in frames without a pointer event.
    s.pointerHeld = pointer.type != GuiEventType::MouseUp;
    s.lastPointer = pointer.screenPosition;
    RunPass(pointer, onGui);
  }

  for (KeyCode key : EventKeys) {
    // The None entry that closes the table is not a key and is skipped.
    if (key == KeyCode::None || !Input::GetKeyDown(key)) continue;
    GuiEvent keyEvent;
    keyEvent.type = GuiEventType::KeyDown;
    keyEvent.keyCode = key;
    RunPass(keyEvent, onGui);
  }
  for (char c : Input::InputString()) {
    // Control characters other than tab are dropped; backspace is handled through its key event
    // instead. The cast keeps UTF-8 bytes of 0x80 and above from looking negative where char is
    // signed. Each byte gets its own pass, so a two-byte character arrives as two events.
    if (static_cast<unsigned char>(c) < 32 && c != '\t') continue;
    GuiEvent typed;
    typed.type = GuiEventType::KeyDown;
    typed.character = c;
    RunPass(typed, onGui);
  }
}

GuiEvent& Gui::CurrentEvent() { return State().event; }
const GuiDrawList& Gui::DrawList() { return State().list; }

// Leaves the matrix and tints alone, since BeginPass sets them. With the container stack empty,
// ToScreen and FromScreen fall back to a zero origin.
void Gui::ResetState() {
  GuiState& s = State();
  s.hot = s.keyboard = s.nextId = 0;
  s.exclusive = s.drawing = nullptr;
  s.sortingOrder = DefaultSortingOrder;
  s.pointerOnCanvas = false;
  s.pointerLooked = true;
  s.pointerHeld = false;
  s.list.Clear();
  s.windowsDrawn.clear();
  s.containers.clear();
  s.event = {};
}

int Gui::HotControl() { return State().hot; }

void Gui::SetExclusiveOwner(const void* owner) { State().exclusive = owner; }
const void* Gui::ExclusiveOwner() { return State().exclusive; }
// Remembers the outer owner and puts it back on destruction, so scopes nest and must end in
// reverse order.
Gui::DrawingScope::DrawingScope(const void* owner) : previous(State().drawing) { State().drawing = owner; }
Gui::DrawingScope::~DrawingScope() { State().drawing = previous; }
int Gui::SortingOrder() { return State().sortingOrder; }
Gui::SortingOrderScope::SortingOrderScope(int sortingOrder) : previous(State().sortingOrder) {
  State().sortingOrder = sortingOrder;
}
Gui::SortingOrderScope::~SortingOrderScope() { State().sortingOrder = previous; }
int Gui::KeyboardControl() { return State().keyboard; }

GuiMatrix Gui::Matrix() { return State().matrix; }
void Gui::SetMatrix(const GuiMatrix& matrix) { State().matrix = matrix; }
Color Gui::DrawingColor() { return State().color; }
void Gui::SetDrawingColor(Color color) { State().color = color; }
Color Gui::BackgroundColor() { return State().background; }
void Gui::SetBackgroundColor(Color color) { State().background = color; }

// The container's origin is added before scaling. With scale 2, offset 10 and origin 5, point 3
// maps to 10 + 2 * (5 + 3) = 26.
Vector2 Gui::ToScreen(Vector2 point) {
  const GuiState& s = State();
  const Vector2 origin = s.containers.empty() ? Vector2{0, 0} : s.containers.back().origin;
  return {s.matrix.offset.x + s.matrix.scale.x * (origin.x + point.x),
          s.matrix.offset.y + s.matrix.scale.y * (origin.y + point.y)};
}

// Undoes ToScreen under the same container and matrix: with scale 2, offset 10 and origin 5, pixel
// 26 gives (26 - 10) / 2 - 5 = 3. A zero scale is replaced by 1 to avoid dividing by zero, so
// there the result is not an inverse.
Vector2 Gui::FromScreen(Vector2 screenPoint) {
  const GuiState& s = State();
  const Vector2 origin = s.containers.empty() ? Vector2{0, 0} : s.containers.back().origin;
  const float sx = s.matrix.scale.x != 0.0f ? s.matrix.scale.x : 1.0f;
  const float sy = s.matrix.scale.y != 0.0f ? s.matrix.scale.y : 1.0f;
  return {(screenPoint.x - s.matrix.offset.x) / sx - origin.x, (screenPoint.y - s.matrix.offset.y) / sy - origin.y};
}

Vector2 Gui::MousePosition() { return FromScreen(State().event.screenPosition); }

void Gui::Box(const Rect& rect, std::string_view text, const GuiStyle& style) {
  // Takes an id although a box has no input, and does so before the repaint test; taking it only
  // on repaint would shift the ids of later controls between passes.
  NextId();
  if (!Repainting()) return;
  DrawBackground(rect, style, style.normalBackground);
  DrawText(rect, text, style);
}

// Unlike Box it takes no id, so adding or removing a label does not renumber other controls.
void Gui::Label(const Rect& rect, std::string_view text, const GuiStyle& style) {
  if (!Repainting()) return;
  DrawBackground(rect, style, style.normalBackground);
  DrawText(rect, text, style);
}

bool Gui::Button(const Rect& rect, std::string_view text, const GuiStyle& style) {
  const int id = NextId();
  // Runs in each pass, but can return true only in a release pass. It comes before painting, which
  // reads the hot id.
  const bool clicked = Clickable(rect, id);
  if (Repainting()) {
    const GuiState& s = State();
    DrawBackground(rect, style,
                   s.hot == id && style.activeBackground.a > 0 ? style.activeBackground : style.normalBackground);
    DrawText(rect, text, style);
  }
  return clicked;
}

bool Gui::Toggle(const Rect& rect, bool value, std::string_view text, const GuiStyle& style) {
  const int id = NextId();
  if (Clickable(rect, id)) value = !value;
  if (Repainting()) {
    const GuiState& s = State();
    // Later choices win: the on colour replaces the normal one, and the pressed colour replaces
    // both. Colours with zero alpha are passed over.
    Color background = style.normalBackground;
    if (value && style.onBackground.a > 0) background = style.onBackground;
    if (s.hot == id && style.activeBackground.a > 0) background = style.activeBackground;
    DrawBackground(rect, style, background);
    DrawText(rect, text, style);
  }
  return value;
}

float Gui::HorizontalSlider(const Rect& rect, float value, float left, float right, const GuiStyle& slider,
                            const GuiStyle& thumb) {
  return Slider(rect, value, left, right, slider, thumb, true);
}

float Gui::HorizontalSlider(const Rect& rect, float value, float left, float right) {
  return Slider(rect, value, left, right, GuiStyle::Default(GuiStyleKind::HorizontalSlider),
                GuiStyle::Default(GuiStyleKind::HorizontalSliderThumb), true);
}

float Gui::VerticalSlider(const Rect& rect, float value, float top, float bottom, const GuiStyle& slider,
                          const GuiStyle& thumb) {
  return Slider(rect, value, top, bottom, slider, thumb, false);
}

// Repeats the thumb geometry of Slider and must change with it. A rectangle at x 0, 100 wide and
// 20 high, with a square thumb and value 5 of 0..10, gives 10 + 80 * 0.5 = 50, and a press there
// returns 5.
Vector2 Gui::HorizontalSliderThumbCenter(const Rect& rect, float value, float left, float right,
                                         const GuiStyle& thumb) {
  const float extent = std::min(ThumbExtent(thumb, rect.height), rect.width);
  return {rect.x + extent * 0.5f + (rect.width - extent) * ShareOf(value, left, right), rect.y + rect.height * 0.5f};
}

Vector2 Gui::VerticalSliderThumbCenter(const Rect& rect, float value, float top, float bottom,
                                       const GuiStyle& thumb) {
  const float extent = std::min(ThumbExtent(thumb, rect.width), rect.height);
  return {rect.x + rect.width * 0.5f, rect.y + extent * 0.5f + (rect.height - extent) * ShareOf(value, top, bottom)};
}

bool Gui::TextField(const Rect& rect, std::string& text, int maxLength, const GuiStyle& style) {
  GuiState& s = State();
  const int id = NextId();
  bool changed = false;
  // The press is tested against the field in the pass where it goes down, with no wait for the
  // release. The keyboard id then outlives the pass, and so routes the later key events here.
  if (s.event.type == GuiEventType::MouseDown) {
    if (Hit(rect)) {
      s.keyboard = id;
      s.event.Use();
    } else if (s.keyboard == id) {
      s.keyboard = 0;
    }
  } else if (s.event.type == GuiEventType::KeyDown && s.keyboard == id && Receives()) {
    if (s.event.keyCode == KeyCode::Backspace) {
      if (!text.empty()) {
        // Steps back over UTF-8 continuation bytes to the start of the last character: for 61 C3
        // A9, `end` moves from 2 to 1 and the erase leaves 61. The test for 0 stops the walk at
        // the start of malformed text.
        size_t end = text.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        text.erase(end);
        changed = true;
      }
      s.event.Use();
    } else if (s.event.character != 0) {
      // The limit counts bytes, not characters. At the limit the byte is dropped, but the event is
      // still used, so it does not reach later controls.
      if (static_cast<int>(text.size()) < maxLength) {
        text.push_back(s.event.character);
        changed = true;
      }
      s.event.Use();
    }
  }
  if (Repainting()) {
    DrawBackground(rect, style, style.normalBackground);
    DrawText(rect, text, style);
    if (s.keyboard == id) {
      // The caret after the text.
      const float pixelSize = style.FontSizeOrDefault() * std::fabs(s.matrix.scale.y);
      const Rect screen = ScreenRect(rect);
      const float x = screen.x + style.padding * std::fabs(s.matrix.scale.x) + TextWidth(text, pixelSize);
      // The caret is 2 window pixels wide whatever the matrix scale, and is cut at the field when
      // the text runs past it.
      PushCommand(GuiCommandKind::Rect, Rect(x, screen.y + (screen.height - pixelSize) * 0.5f, 2, pixelSize),
                  Intersect(Top().clip, screen), style.textColor * s.color, {}, 0.0f);
    }
  }
  return changed;
}

void Gui::DrawTexture(const Rect& rect, std::string_view sprite) {
  if (!Repainting()) return;
  const GuiState& s = State();
  if (s.color.a <= 0.0f) return;
  // The drawing tint is the whole colour here; the background tint plays no part.
  PushCommand(sprite.empty() ? GuiCommandKind::Rect : GuiCommandKind::Texture, ScreenRect(rect), Top().clip, s.color,
              sprite, 0.0f);
}

// Pushes a container in each pass, not just on repaint, so that hit tests use the same coordinates
// and clip as drawing. Must be paired with EndWindow.
void Gui::BeginWindow(int id, const Rect& rect, const GuiStyle& style) {
  GuiState& s = State();
  NextId();
  if (Repainting()) {
    s.windowsDrawn.push_back(id);
    DrawBackground(rect, style, style.normalBackground);
  }
  Container window;
  // Origin and clip are worked out from the parent while it is still on top, so nested windows add
  // up their offsets and can never show outside their parent.
  window.origin = Top().origin + rect.Position();
  window.clip = Intersect(Top().clip, ScreenRect(rect));
  window.window = id;
  window.position = rect;
  s.containers.push_back(window);
}

void Gui::EndWindow() {
  GuiState& s = State();
  // Keeps the root container when an End has no matching Begin, since Top needs one.
  if (s.containers.size() <= 1) return;
  const Rect rect = s.containers.back().position;
  // Popped before the hit test because the rectangle is in the parent's coordinates.
  s.containers.pop_back();
  // A press on the window that no control inside took belongs to the window.
  if (s.event.type == GuiEventType::MouseDown && Hit(rect)) s.event.Use();
}

Vector2 Gui::BeginScrollView(const Rect& position, Vector2 scroll, const Rect& view) {
  GuiState& s = State();
  const float maxX = std::max(0.0f, view.width - position.width);
  const float maxY = std::max(0.0f, view.height - position.height);
  // Limits the scroll to the overhang: a view 500 high in an area 200 high has a maximum of 300,
  // so a scroll of 450 becomes 300. Non-finite input restarts at 0.
  scroll.x = std::clamp(std::isfinite(scroll.x) ? scroll.x : 0.0f, 0.0f, maxX);
  scroll.y = std::clamp(std::isfinite(scroll.y) ? scroll.y : 0.0f, 0.0f, maxY);
  if (maxY > 0.0f) {
    // The bar first, so it takes presses before the content.
    const GuiStyle& track = GuiStyle::Default(GuiStyleKind::VerticalScrollbar);
    const GuiStyle& thumb = GuiStyle::Default(GuiStyleKind::VerticalScrollbarThumb);
    const float barWidth = std::min(position.width, 16.0f);
    const Rect bar(position.XMax() - barWidth, position.y, barWidth, position.height);
    // Called before the container is pushed, as the bar lies in outer coordinates and must not
    // scroll. Its result feeds the origin below, so the content follows a drag within the same
    // pass.
    scroll.y = VerticalSlider(bar, scroll.y, 0.0f, maxY, track, thumb);
  }
  Container container;
  container.origin = Top().origin + position.Position() - scroll + view.Position();
  container.clip = Intersect(Top().clip, ScreenRect(position));
  // Inherited, so CurrentWindow still reports the enclosing window inside a scroll view.
  container.window = Top().window;
  container.scrollView = true;
  container.position = position;
  container.view = view;
  container.scroll = scroll;
  s.containers.push_back(container);
  return scroll;
}

// Pops whatever container is on top, so windows and scroll views must be closed in the reverse of
// their opening order.
void Gui::EndScrollView() {
  GuiState& s = State();
  if (s.containers.size() <= 1) return;
  s.containers.pop_back();
}

int Gui::CurrentWindow() {
  const GuiState& s = State();
  return s.containers.empty() ? 0 : s.containers.back().window;
}

const std::vector<int>& Gui::WindowsDrawn() { return State().windowsDrawn; }

// A null pointer becomes an empty std::function, which RunPass skips.
void Systems::RunGuiPasses(void (*onGui)()) { Gui::RunPasses(onGui); }

}  // namespace Engine
