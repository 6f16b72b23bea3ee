/*
 * Assembles the pieces of a canvas layout by creating nodes and attaching components to them. The
 * helpers stack on one another: Rect makes a node and has AddRect place it, Panel and Label add
 * what is drawn, and ButtonNode combines a touchable panel with a label stretched over it. Each
 * returns the component or node it made, so the caller can go on adjusting it or hang children
 * under it.
 */
#include "scenes/UiBuild.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Node.h"

namespace Delvon::Scenes::Ui {

using Engine::Node;

// Copies the place field by field. With Place::Fill(10) the size is -20 on both axes, so under a
// parent 300 units wide the rectangle comes out 280 wide.
Engine::RectTransform* AddRect(Node* node, const Place& place) {
  auto* rect = node->AddComponent<Engine::RectTransform>();
  rect->SetAnchors(place.anchorMin, place.anchorMax);
  rect->pivot = place.pivot;
  rect->anchoredPosition = place.position;
  rect->sizeDelta = place.size;
  return rect;
}

Node* Rect(const std::string& name, Node* parent, const Place& place) {
  Node* node = Node::Create(name, parent);
  AddRect(node, place);
  return node;
}

Engine::Image* Panel(const std::string& name, Node* parent, const Place& place, Engine::Color color, bool touchable,
                     const std::string& sprite) {
  auto* image = Rect(name, parent, place)->AddComponent<Engine::Image>();
  image->color = color;
  image->raycastTarget = touchable;
  image->sprite = sprite;
  return image;
}

Engine::TextLabel* Label(const std::string& name, Node* parent, const Place& place, const std::string& text,
                         float fontSize, Engine::Color color, Engine::TextAnchor alignment) {
  auto* label = Rect(name, parent, place)->AddComponent<Engine::TextLabel>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  label->alignment = alignment;
  return label;
}

Engine::TextLabel* Outlined(Engine::TextLabel* label, float width, Engine::Color color) {
  label->outlineWidth = width;
  label->outlineColor = color;
  return label;
}

Engine::Button* ButtonNode(const std::string& name, Node* parent, const Place& place, Engine::Color color,
                           const std::string& text, float fontSize, Engine::TextLabel** caption) {
  Engine::Image* image = Panel(name, parent, place, color, true);
  auto* button = image->GetNode().AddComponent<Engine::Button>();
  // Without text and without a caption pointer no label node is made. When a pointer is given the
  // label exists even for empty text, so the caller can fill it in later.
  if (!text.empty() || caption) {
    Engine::TextLabel* label = Label(name + "Text", &image->GetNode(), Place::Fill(), text, fontSize);
    if (caption) *caption = label;
  }
  return button;
}

// Made without a parent and without a Place. On a 1080 x 1920 screen the default reference gives a
// scale of 1.5, the smaller of 1080/720 and 1920/720, and so a canvas of 720 x 1280.
Engine::Canvas* ScreenCanvas(const std::string& name, int sortingOrder, Engine::Vector2 referenceResolution) {
  Node* node = Node::Create(name);
  node->AddComponent<Engine::RectTransform>();
  auto* canvas = node->AddComponent<Engine::Canvas>();
  canvas->scaleMode = Engine::CanvasScaleMode::ScaleWithScreenSize;
  canvas->referenceResolution = referenceResolution;
  canvas->screenMatchMode = Engine::CanvasScreenMatch::Expand;
  canvas->sortingOrder = sortingOrder;
  return canvas;
}

Engine::Canvas* NestedCanvas(const std::string& name, Node* parent, int sortingOrder) {
  Node* node = Rect(name, parent, Place::Fill());
  auto* canvas = node->AddComponent<Engine::Canvas>();
  canvas->sortingOrder = sortingOrder;
  return canvas;
}

}  // namespace Delvon::Scenes::Ui
