/*
 * Takes the icon's resting scale and the spot total at start, then works out the dug count from
 * what is left whenever a dig stops. The controller's event is the only trigger after that, so
 * without a controller the text stays at zero dug. A pulse is measured from the stored resting
 * scale, not from the icon's current one.
 */
#include "ui/hud/DiggingSpotCounterUI.h"

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/TextLabel.h"
#include "engine/core/Node.h"
#include "engine/math/Format.h"
#include "engine/tween/Tween.h"
#include "game/digging/Digging.h"
#include "game/digging/DiggingSpots.h"

namespace Delvon::Digging {

void DiggingSpotCounterUI::OnStart() {
  if (icon) {
    const Engine::Vector3 scale = icon->GetNode().LocalScale();
    iconDefaultScale = {scale.x, scale.y};
  }
  const int total = DiggingSpots::GetDiggingSpotCount();
  // WriteText appends the suffix, so it has to be set first: 7 spots give "0/7".
  suffix = Engine::Format("/{0}", total);
  WriteText(0);
  fullDiggingSpotCount = total;
  if (digging)
    stateChanged = digging->DiggingStateChanged.Subscribe(
        [this](bool isDigging, Engine::Vector3 /*position*/) { OnDiggingStateChanged(isDigging); });
}

void DiggingSpotCounterUI::OnRemoved() { stateChanged.Reset(); }

void DiggingSpotCounterUI::OnDiggingStateChanged(bool isDigging) {
  if (isDigging) return;
  PulseIcon();
  // With 7 spots at start and 5 left this writes "2/7".
  WriteText(fullDiggingSpotCount - DiggingSpots::GetDiggingSpotCount());
}

void DiggingSpotCounterUI::WriteText(int dug) {
  if (!textField) return;
  std::string text = Engine::Format("{0}{1}", dug, suffix);
  if (textField->text != text) textField->text = std::move(text);
}

void DiggingSpotCounterUI::PulseIcon() {
  if (!icon) return;
  const float half = iconChangeDuration / 2.0f;
  const Engine::Vector3 top{iconDefaultScale.x * iconScaleChange, iconDefaultScale.y * iconScaleChange, 0.0f};
  const Engine::Vector3 rest{iconDefaultScale.x, iconDefaultScale.y, 0.0f};
  Engine::Node& node = icon->GetNode();
  Engine::Tweens::ScaleTo(node, top, half).OnComplete([&node, rest, half] { Engine::Tweens::ScaleTo(node, rest, half); });
}

}  // namespace Delvon::Digging
