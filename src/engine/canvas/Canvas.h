#pragma once
// A screen-space canvas: the root of a tree of RectTransforms drawn over the screen.
//
// The canvas's node must carry a RectTransform. When that RectTransform is a root (its parent
// node has none) the canvas sizes it to the whole screen in canvas units: its size is the screen
// size in pixels divided by `ScaleFactor()` and its local scale is the scale factor, so a
// length in canvas units times the root's local scale is a length in screen pixels.
//
// Scale factor: with ScaleWithScreenSize (the default) and `screenMatchMode` MatchWidthOrHeight
// it blends the width ratio (screen width / reference width) and the height ratio on a log2
// scale by `matchWidthOrHeight` (0 = width only, 1 = height only, 0.5 = their geometric mean);
// Expand takes the smaller ratio (the reference area always fits on the screen, in landscape
// and portrait alike), Shrink the larger. With ConstantPixelSize it is `scaleFactor`. A
// non-positive or non-finite result counts as 1.
//
// Layers: active and enabled canvases are drawn in increasing `sortingOrder`, equal orders in
// the order they were enabled (the later on top); the pointer hits the topmost. Within a canvas
// the graphics are drawn in hierarchy order (depth first, parent before children, siblings in
// order), so later siblings and deeper nodes are on top. A canvas below another canvas is a
// layer of its own, not part of its ancestor's graphics. The immediate-mode GUI is drawn among
// the canvases by sorting order too, and a canvas above a GUI control takes the pointer from it
// (Gui.h).
//
// World space (`renderMode` WorldSpace): the canvas is a flat panel placed by its node in the
// 3D scene (a bar floating over a character). Its root RectTransform keeps its own size and
// pivot, one canvas unit being one world unit times the node's world scale, and it is seen
// through `worldCamera` (the main camera when null): its rectangle is projected at the node's
// position (exact for a panel small beside its distance) and nothing is drawn or hit while the
// node is behind the camera. Scaling fields do not apply to it.
//
// Defaults: screen space, ScaleWithScreenSize, reference resolution 800 x 600, match 0, scale
// factor 1, sort order 0.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnabledList.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Camera;
class Graphic;
class RectTransform;
struct UiDrawList;

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };
enum class CanvasScreenMatch { MatchWidthOrHeight, Expand, Shrink };

class Canvas : public Component {
 public:
  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{800.0f, 600.0f};
  CanvasScreenMatch screenMatchMode = CanvasScreenMatch::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.0f;
  float scaleFactor = 1.0f;  // ConstantPixelSize only
  int sortingOrder = 0;
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  Camera* worldCamera = nullptr;  // world space only

  ~Canvas() override;

  // The scale factor for the current screen size.
  float ScaleFactor() const;
  // The RectTransform of the canvas's node (null when it has none).
  RectTransform* GetRectTransform() const;
  // Writes the root RectTransform's layout from the screen size (the geometry queries of the
  // RectTransform call this; nothing else has to). Nothing for a world-space canvas.
  void ApplyLayout() const;
  // World space: the screen frame of the root rectangle's local units (origin at the node, in
  // pixels with the depth in front of the camera), or false when there is no camera or the node
  // is not in front of it.
  bool WorldScreenFrame(Vector3& origin, Vector3& x, Vector3& y, Vector3& z) const;

  // The active and enabled graphics of this canvas in draw order, back to front.
  std::vector<Graphic*> Graphics() const;
  // Appends those graphics to the frame's UI list, in draw order; graphics at or under a button
  // that is not interactable are tinted by its `disabledTint`.
  void AppendTo(UiDrawList& list) const;
  // The topmost raycast-target graphic of this canvas containing the screen point, or null.
  Graphic* Raycast(Vector2 screenPoint) const;

  // Active and enabled canvases in draw order, back to front. The list is refilled by the next
  // call: read it before asking again.
  static const std::vector<Canvas*>& ActiveCanvases();
  // The topmost raycast-target graphic under the screen point over all active canvases, or null.
  static Graphic* RaycastAll(Vector2 screenPoint);

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  EnabledSlot enabledSlot;
};

}  // namespace Engine
