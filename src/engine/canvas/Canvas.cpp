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

namespace Engine {
namespace {

// Enabled canvases in the order they were enabled; kept exact by OnEnabled/OnDisabled, so it is
// empty again once a run has removed its nodes.
std::vector<Canvas*>& Enabled() {
  // Never destroyed: components may unregister during static destruction at exit.
  static auto* canvases = new std::vector<Canvas*>();
  return *canvases;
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

Canvas::~Canvas() { std::erase(Enabled(), this); }

float Canvas::ScaleFactor() const {
  float factor = scaleFactor;
  if (scaleMode == CanvasScaleMode::ScaleWithScreenSize) {
    const float widthRatio = static_cast<float>(Screen::Width()) / referenceResolution.x;
    const float heightRatio = static_cast<float>(Screen::Height()) / referenceResolution.y;
    const float match = Mathf::Clamp01(matchWidthOrHeight);
    // The ends are exact ratios; in between the blend is logarithmic, so a screen twice as wide
    // and half as high as the reference keeps scale 1 at match 0.5.
    if (match == 0.0f) {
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

std::vector<Graphic*> Canvas::Graphics() const {
  std::vector<Graphic*> graphics;
  CollectGraphics(GetNode(), GetNode(), graphics);
  return graphics;
}

void Canvas::AppendTo(UiDrawList& list) const {
  const Node* above = GetNode().Parent();
  AppendGraphics(GetNode(), GetNode(), above ? above->GetComponentInParent<Button>() : nullptr, list);
}

Graphic* Canvas::Raycast(Vector2 screenPoint) const {
  if (!IsActiveAndEnabled()) return nullptr;
  const std::vector<Graphic*> graphics = Graphics();
  for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
    if (!(*it)->raycastTarget) continue;
    const RectTransform* rect = (*it)->GetRectTransform();
    if (rect && rect->ContainsScreenPoint(screenPoint)) return *it;
  }
  return nullptr;
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
  std::vector<Canvas*> canvases = Enabled();
  std::erase_if(canvases, [](const Canvas* c) { return c->IsPendingRemoval(); });
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return canvases;
}

Graphic* Canvas::RaycastAll(Vector2 screenPoint) {
  const std::vector<Canvas*> canvases = ActiveCanvases();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
    if (Graphic* hit = (*it)->Raycast(screenPoint)) return hit;
  return nullptr;
}

void Canvas::OnEnabled() {
  if (!GetRectTransform()) Log::Error("Canvas on '{0}' has no RectTransform", GetNode().Name());
  if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end())
    Enabled().push_back(this);
}

void Canvas::OnDisabled() { std::erase(Enabled(), this); }

}  // namespace Engine
