#include "ui/hud/CoinCounterUI.h"

#include <string>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/ShineEffect.h"
#include "engine/canvas/TextLabel.h"
#include "engine/core/Node.h"
#include "engine/math/Format.h"
#include "engine/math/Mathf.h"
#include "game/state/PlayerTreasure.h"

namespace Delvon::Treasures {

namespace {

// Assigning the same text again would only make the label parse it again.
void SetText(Engine::TextLabel* label, std::string_view text) {
  if (label && label->text != text) label->text = text;
}

}  // namespace

void CoinCounterUI::OnStart() {
  totalCoinCount = GameData::PlayerTreasure::GetCoinCount();
  // The counter starts at zero; a start-up change written at once (no animation) stays shown.
  SetText(coinText, zeroString);
  if (updateOnAwake) Play();
  startCoinAmount = GameData::PlayerTreasure::GetCoinCount();
  coinCountChanged = GameData::PlayerTreasure::coinCountChanged.Subscribe([this](int count) { UpdateCoinCount(count); });
  if (coinIcon) {
    const Engine::Vector3 scale = coinIcon->GetNode().LocalScale();
    coinIconDefaultScale = {scale.x, scale.y};
  }
}

void CoinCounterUI::OnRemoved() { coinCountChanged.Reset(); }

void CoinCounterUI::Play() { UpdateCoinCount(GameData::PlayerTreasure::GetCoinCount()); }

void CoinCounterUI::UpdateCoinCount(int count) {
  const int previous = totalCoinCount;
  totalCoinCount = count;
  if (count < previous && !allowReduction) return;

  // Both lie in 0 .. largest int, so the difference cannot overflow.
  const int shown = showAllCoins ? count : count - startCoinAmount;
  if (animateText) {
    // Only the newest animation writes: two running at once would both write every step, and
    // the older one could be stepped last.
    countTween.Kill();
    countTween = Engine::Tweens::FloatTo(*this, displayValue, static_cast<float>(shown), textUpdateDuration,
                                         [this](float value) { displayValue = value; })
                     .OnUpdate([this] { WriteCount(Engine::Mathf::RoundToInt(displayValue)); })
                     // A float holds whole numbers exactly only up to 2^24: the end is written exact.
                     .OnComplete([this, shown] { WriteCount(shown); });
  } else {
    WriteCount(shown);
  }

  if (animateCoin) PulseIcon();
  if (shineEffect && shine) shine->Play();
}

void CoinCounterUI::WriteCount(int value) {
  if (!coinText) return;
  SetText(coinText, Engine::ToText(value));
}

void CoinCounterUI::PulseIcon() {
  if (!coinIcon) return;
  const float half = coinScaleDuration / 2.0f;
  const Engine::Vector3 top{coinIconDefaultScale.x * coinScaleChange, coinIconDefaultScale.y * coinScaleChange, 0.0f};
  Engine::Tweens::ScaleTo(coinIcon->GetNode(), top, half).SetLink(*this).OnComplete([this, half] {
    // The resting scale as it stands now: a pulse begun before it was captured ends there too.
    if (!coinIcon) return;
    Engine::Tweens::ScaleTo(coinIcon->GetNode(), {coinIconDefaultScale.x, coinIconDefaultScale.y, 0.0f}, half)
        .SetLink(*this);
  });
}

}  // namespace Delvon::Treasures
