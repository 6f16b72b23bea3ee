/*
 * Assembles the window's node tree in code: the strip sized from the number of days, its canvas
 * and background, the window component with its settings, a template for one day, then the two
 * buttons. The days themselves come later, when the window copies the template in OnCreated. The
 * strip's width and the window's elementSpacing therefore share one step, so that the copies fit
 * the room left for them.
 */
#include "services/rewardpass/RewardPassWindowBuild.h"

#include <algorithm>
#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/TextLabel.h"
#include "engine/core/Node.h"
#include "services/rewardpass/DailyRewardUIElement.h"
#include "services/rewardpass/DailyRewardUIWindow.h"

namespace DailyRewards::UI {

namespace {

using Engine::Node;
using Engine::Vector2;

constexpr float Padding = 12.0f;
// Width kept free at the strip's right end. The close button is 8 units smaller: 28 wide, with 4
// units on either side.
constexpr float CloseSide = 36.0f;

// Both anchors are the same point, so the rectangle does not stretch with its parent and sizeDelta
// is its actual size.
Engine::RectTransform* Place(Node& node, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
  auto* rect = node.AddComponent<Engine::RectTransform>();
  rect->SetAnchors(anchor, anchor);
  rect->pivot = pivot;
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  return rect;
}

Engine::Button* CaptionedButton(const std::string& name, Node& parent, Vector2 anchor, Vector2 pivot,
                                Vector2 position, Vector2 size, Engine::Color color, const std::string& caption) {
  Node* node = Node::Create(name, &parent);
  Place(*node, anchor, pivot, position, size);
  node->AddComponent<Engine::Image>()->color = color;
  auto* button = node->AddComponent<Engine::Button>();
  Node* labelNode = Node::Create("Label", node);
  auto* rect = labelNode->AddComponent<Engine::RectTransform>();
  // Anchored to opposite corners with a zero sizeDelta, the label fills the button whatever its
  // size.
  rect->SetAnchors({0, 0}, {1, 1});
  rect->sizeDelta = {};
  auto* label = labelNode->AddComponent<Engine::TextLabel>();
  label->text = caption;
  label->fontSize = size.y * 0.5f;
  return button;
}

}  // namespace

DailyRewardUIWindow* BuildRewardPassWindow(Node& screenCanvas, const DailyRewardPass& pass,
                                           const RewardPassWindowLayout& layout) {
  // An empty pass is given the room of one day; with 0 days the row width would come out as -8 in
  // the default layout.
  const int days = std::max(pass.GetDailyRewardsCount(), 1);
  const float step = layout.elementSize + layout.elementGap;
  // The last day has no gap after it: seven days of 56 with gaps of 8 take 7 * 64 - 8 = 440 units.
  const float rowWidth = static_cast<float>(days) * step - layout.elementGap;
  const float height = std::max(layout.elementSize, layout.claimSize.y) + 2.0f * Padding;
  // For those seven days: 12 + 440 + 12 + 120 + 12 + 36 = 632.
  const float width = Padding + rowWidth + Padding + layout.claimSize.x + Padding + CloseSide;

  Node* windowNode = Node::Create("Reward Pass Window", &screenCanvas);
  Place(*windowNode, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, layout.bottomMargin}, {width, height});
  auto* canvas = windowNode->AddComponent<Engine::Canvas>();
  canvas->sortingOrder = layout.sortingOrder;
  canvas->SetEnabled(false);  // the window switches it on when it is created
  windowNode->AddComponent<Engine::Image>()->color = Engine::Color(0.10f, 0.16f, 0.26f, 0.92f);

  auto* window = windowNode->AddComponent<DailyRewardUIWindow>();
  window->dailyRewardPass = &pass;
  window->attachedCanvas = canvas;
  window->elementSpacing = {step, 0};
  // Captured by value so that the template's builder does not depend on layout, whose default is a
  // temporary that ends with the call.
  const float side = layout.elementSize;
  window->rewardElementProto = Engine::Template<DailyRewardUIElement>(
      "Reward Day", [side](Node& root) {
        // Places a copy as day 0, at the left padding; the window then shifts it by its day, so
        // day 1 starts at 12 + 64 = 76.
        Place(root, {0.0f, 0.5f}, {0.0f, 0.5f}, {Padding, 0}, {side, side});
        root.AddComponent<Engine::Image>()->color = Engine::Color(0.22f, 0.30f, 0.44f, 1.0f);
        auto* element = root.AddComponent<DailyRewardUIElement>();
        Node* picture = Node::Create("Picture", &root);
        Place(*picture, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {side * 0.8f, side * 0.8f});
        element->rewardImage = picture->AddComponent<Engine::Image>();
        element->rewardImage->raycastTarget = false;
        element->rewardImage->SetEnabled(false);  // no picture until an element is activated
        Node* overlay = Node::Create("Claimed Overlay", &root);
        Place(*overlay, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {side, side});
        element->disabledImage = overlay->AddComponent<Engine::Image>();
        element->disabledImage->color = Engine::Color(0.0f, 0.0f, 0.0f, 0.55f);
        element->disabledImage->raycastTarget = false;
        element->disabledImage->SetEnabled(false);
        return element;
      });
  // The right edge stands 12 + 36 = 48 units in from the strip's end, clear of the close button's
  // room. In the 632-unit strip the button runs from 464 to 584, 12 units after the last day's end
  // at 452.
  window->claimButton = CaptionedButton("Claim Button", *windowNode, {1.0f, 0.5f}, {1.0f, 0.5f},
                                        {-(Padding + CloseSide), 0}, layout.claimSize,
                                        Engine::Color(0.20f, 0.55f, 0.30f, 1.0f), "Claim");
  window->closeButton = CaptionedButton("Close Button", *windowNode, {1.0f, 1.0f}, {1.0f, 1.0f}, {-4.0f, -4.0f},
                                        {CloseSide - 8.0f, CloseSide - 8.0f},
                                        Engine::Color(0.55f, 0.20f, 0.20f, 1.0f), "X");
  return window;
}

}  // namespace DailyRewards::UI
