#pragma once
// Makes the rich-text links of a text label clickable: a click on a link opens the address the
// link carries (`<link="https://...">shown</link>`) with Device::OpenUrl, which opens only web
// and mail addresses and refuses, and logs, anything else.
//
// Every click logs "LINK INDEX: " and the index of the link under it, -1 over plain text (then
// nothing opens). Clicks reach this component through the label's node, so the label must be a
// raycast target (labels are not by default: the scene switches it on) and this component sits
// on its node or above it. When it is created without a label it takes the one on its own node.
#include "engine/canvas/PointerEvents.h"
#include "engine/core/Component.h"

namespace Engine {
class TextLabel;
}

class OpenTextLinkUrl : public Engine::Component, public Engine::IPointerClickHandler {
 public:
  // Settings.
  Engine::TextLabel* text = nullptr;  // the label whose links are opened; null: none on its node

  void OnCreated() override;
  void OnPointerClick(const Engine::PointerEventData& eventData) override;
};
