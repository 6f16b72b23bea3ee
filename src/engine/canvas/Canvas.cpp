#include "engine/canvas/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/Button.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/UiDrawList.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/visual/Camera.h"

namespace Engine {
namespace {

// Enabled canvases in the order they were enabled.
EnabledList<Canvas>& Enabled() { return EnabledList<Canvas>::Of(); }

// The topmost raycast-target graphic at the point in the subtree, walking the draw order
// backwards: later siblings and deeper nodes first, then the node's own graphics, last first.
Graphic* RaycastNode(const Node& node, const Node& canvasNode, Vector2 point) {
  if (!node.IsActiveSelf()) return nullptr;
  if (&node != &canvasNode && node.GetComponent<Canvas>()) return nullptr;  // a layer of its own
  for (size_t i = node.ChildCount(); i-- > 0;)
    if (Graphic* hit = RaycastNode(*node.Child(i), canvasNode, point)) return hit;
  for (size_t i = node.ComponentCount(); i-- > 0;) {
    auto* graphic = dynamic_cast<Graphic*>(node.ComponentAt(i));
    if (!graphic || !graphic->raycastTarget || !graphic->IsActiveAndEnabled() || graphic->IsPendingRemoval())
      continue;
    const RectTransform* rect = graphic->GetRectTransform();
    if (rect && rect->ContainsScreenPoint(point)) return graphic;
  }
  return nullptr;
}

void CollectGraphics(const Node& node, const Node& canvasNode, std::vector<Graphic*>& out) {
  if (!node.IsActiveSelf()) return;
  if (&node != &canvasNode && node.GetComponent<Canvas>()) return;  // a layer of its own
  for (size_t i = 0; i < node.ComponentCount(); ++i) {
    auto* graphic = dynamic_cast<Graphic*>(node.ComponentAt(i));
    if (graphic && graphic->IsActiveAndEnabled() && !graphic->IsPendingRemoval())
      out.push_back(graphic);
  }
  for (size_t i = 0; i < node.ChildCount(); ++i) CollectGraphics(*node.Child(i), canvasNode, out);
}

// The same walk as CollectGraphics, drawing as it goes; `button` is the nearest button at or
// above the node, whose disabled tint dims the graphics under it.
void AppendGraphics(const Node& node, const Node& canvasNode, const Button* button, UiDrawList& list) {
  if (!node.IsActiveSelf()) return;
  if (&node != &canvasNode && node.GetComponent<Canvas>()) return;
  if (const Button* own = node.GetComponent<Button>()) button = own;
  const bool dimmed = button && button->IsActiveAndEnabled() && !button->interactable;
  for (size_t i = 0; i < node.ComponentCount(); ++i) {
    const auto* graphic = dynamic_cast<const Graphic*>(node.ComponentAt(i));
    if (!graphic || !graphic->IsActiveAndEnabled() || graphic->IsPendingRemoval()) continue;
    graphic->AppendTo(list, dimmed ? graphic->color * button->disabledTint : graphic->color);
  }
  for (size_t i = 0; i < node.ChildCount(); ++i) AppendGraphics(*node.Child(i), canvasNode, button, list);
}

}  // namespace

Canvas::~Canvas() { Enabled().Remove(enabledSlot); }

float Canvas::ScaleFactor() const {
  float factor = scaleFactor;
  if (scaleMode == CanvasScaleMode::ScaleWithScreenSize) {
    const float widthRatio = static_cast<float>(Screen::Width()) / referenceResolution.x;
    const float heightRatio = static_cast<float>(Screen::Height()) / referenceResolution.y;
    const float match = Mathf::Clamp01(matchWidthOrHeight);
    // The ends are exact ratios; in between the blend is logarithmic, so a screen twice as wide
    // and half as high as the reference keeps scale 1 at match 0.5.
    if (screenMatchMode == CanvasScreenMatch::Expand) {
      factor = std::min(widthRatio, heightRatio);
    } else if (screenMatchMode == CanvasScreenMatch::Shrink) {
      factor = std::max(widthRatio, heightRatio);
    } else if (match == 0.0f) {
      factor = widthRatio;
    } else if (match == 1.0f) {
      factor = heightRatio;
    } else {
      factor = std::exp2(Mathf::Lerp(std::log2(widthRatio), std::log2(heightRatio), match));
    }
  }
  return std::isfinite(factor) && factor > 0.0f ? factor : 1.0f;
}

RectTransform* Canvas::GetRectTransform() const { return GetNode().GetComponent<RectTransform>(); }

void Canvas::ApplyLayout() const {
  if (renderMode == CanvasRenderMode::WorldSpace) return;
  RectTransform* root = GetRectTransform();
  if (!root || root->ParentRectTransform()) return;
  const float factor = ScaleFactor();
  const Vector2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
  root->anchorMin = Vector2::Zero();
  root->anchorMax = Vector2::Zero();
  root->sizeDelta = screen / factor;
  root->anchoredPosition = Vector2::Scale(root->pivot, screen);
  GetNode().SetLocalScale(Vector3(factor, factor, factor));
  GetNode().SetLocalRotation(Quaternion::Identity());
}

bool Canvas::WorldScreenFrame(Vector3& origin, Vector3& x, Vector3& y, Vector3& z) const {
  const Camera* camera = worldCamera ? worldCamera : Camera::Main();
  if (!camera) return false;
  const Node& node = GetNode();
  const Vector3 position = node.Position();
  origin = camera->WorldToScreenPoint(position);
  if (!std::isfinite(origin.z) || origin.z <= camera->nearClipPlane) return false;
  const Quaternion rotation = node.Rotation();
  const Vector3 scale = node.LossyScale();
  // Each axis by a step of a few centimetres: the projection is close to straight over it.
  const auto axis = [&](Vector3 unit) {
    const float length = unit.Magnitude();
    if (length <= 0.0f || !std::isfinite(length)) return Vector3::Zero();
    const float step = 0.05f / length;
    return (camera->WorldToScreenPoint(position + unit * step) - origin) / step;
  };
  x = axis(rotation * Vector3(scale.x, 0, 0));
  y = axis(rotation * Vector3(0, scale.y, 0));
  z = axis(rotation * Vector3(0, 0, scale.z));
  return true;
}

std::vector<Graphic*> Canvas::Graphics() const {
  std::vector<Graphic*> graphics;
  CollectGraphics(GetNode(), GetNode(), graphics);
  return graphics;
}

void Canvas::AppendTo(UiDrawList& list) const {
  Vector3 origin, x, y, z;
  if (renderMode == CanvasRenderMode::WorldSpace && !WorldScreenFrame(origin, x, y, z)) return;
  const Node* above = GetNode().Parent();
  AppendGraphics(GetNode(), GetNode(), above ? above->GetComponentInParent<Button>() : nullptr, list);
}

Graphic* Canvas::Raycast(Vector2 screenPoint) const {
  if (!IsActiveAndEnabled()) return nullptr;
  Vector3 origin, x, y, z;
  if (renderMode == CanvasRenderMode::WorldSpace && !WorldScreenFrame(origin, x, y, z)) return nullptr;
  return RaycastNode(GetNode(), GetNode(), screenPoint);
}

const std::vector<Canvas*>& Canvas::ActiveCanvases() {
  // Refilled on every call into the same buffer: no allocation once it has grown.
  static auto* sorted = new std::vector<Canvas*>();
  sorted->clear();
  Enabled().ForEach([](Canvas& canvas) {
    if (!canvas.IsPendingRemoval()) sorted->push_back(&canvas);
  });
  // A handful of canvases: an insertion sort keeps equal orders as enabled and, unlike a stable
  // sort, takes no buffer from the heap.
  for (size_t i = 1; i < sorted->size(); ++i) {
    Canvas* canvas = (*sorted)[i];
    size_t j = i;
    for (; j > 0 && (*sorted)[j - 1]->sortingOrder > canvas->sortingOrder; --j) (*sorted)[j] = (*sorted)[j - 1];
    (*sorted)[j] = canvas;
  }
  return *sorted;
}

Graphic* Canvas::RaycastAll(Vector2 screenPoint) {
  const std::vector<Canvas*>& canvases = ActiveCanvases();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
    if (Graphic* hit = (*it)->Raycast(screenPoint)) return hit;
  return nullptr;
}

void Canvas::OnEnabled() {
  if (!GetRectTransform()) Log::Error("Canvas on '{0}' has no RectTransform", GetNode().Name());
  Enabled().Add(this, enabledSlot);
}

void Canvas::OnDisabled() { Enabled().Remove(enabledSlot); }

}  // namespace Engine
