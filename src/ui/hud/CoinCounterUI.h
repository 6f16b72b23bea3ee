#pragma once
// The HUD's coin counter: shows the wallet (or the coins gained since the level started) in a
// text label, counting up or down to each new count, and can pulse the coin icon and play a
// shine on every change it shows. It only reads the wallet; `coinCountChanged` drives it.
//
// On a wallet change: the new count is stored as the total; a decrease is not shown unless
// `allowReduction`; the shown value is the count (`showAllCoins`) or the count minus the count
// at start. With `animateText` the number is tweened from where it stands to the shown value
// over `textUpdateDuration` (the default ease), each step written rounded (halves to even);
// a new change takes over from the value shown at that moment, and the end writes the exact
// value. Without it the value is written at once. `animateCoin` scales the icon to its resting
// (x, y) scale times `coinScaleChange` over half of `coinScaleDuration` and back over the other
// half (the icon is flat: depth scale 0); `shineEffect` plays the shine from its start.
//
// Start: the total takes the wallet count and the text "0"; with `updateOnAwake` the wallet is
// shown as a change (Play()), before the start count and the icon's resting scale are taken:
// animated, the text reads "0" for a frame and counts up, and the icon's pulse first shrinks it
// to nothing and then grows it to its resting size. Then it subscribes to the wallet.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"

namespace Engine {
class RectTransform;
class ShineEffect;
class TextLabel;
}  // namespace Engine

namespace Delvon::Treasures {

class CoinCounterUI : public Engine::Component {
 public:
  static constexpr std::string_view zeroString = "0";

  // Settings (null references are skipped).
  bool animateText = false;
  Engine::TextLabel* coinText = nullptr;
  Engine::ShineEffect* shine = nullptr;
  float textUpdateDuration = 0;  // seconds of one counting animation
  bool allowReduction = false;
  bool showAllCoins = false;     // false: the coins gained since start
  bool updateOnAwake = false;
  bool animateCoin = false;
  bool shineEffect = false;
  Engine::RectTransform* coinIcon = nullptr;
  float coinScaleChange = 0;     // the icon's resting scale times this at the top of a pulse
  float coinScaleDuration = 0;   // seconds of a whole pulse, out and back

  // Shows the wallet's current count as a change (free to bind to a UI event).
  void Play();

  int StartCoinAmount() const { return startCoinAmount; }
  int TotalCoinCount() const { return totalCoinCount; }
  float DisplayValue() const { return displayValue; }

  void OnStart() override;
  void OnRemoved() override;

 private:
  void UpdateCoinCount(int count);
  void WriteCount(int value);
  void PulseIcon();

  int startCoinAmount = 0;
  float displayValue = 0;
  Engine::Vector2 coinIconDefaultScale;
  [[maybe_unused]] int coinsThisLevel = 0;
  int totalCoinCount = 0;

  Engine::TweenId countTween;  // the counting animation under way, if any
  Engine::Subscription coinCountChanged;
};

}  // namespace Delvon::Treasures
