#pragma once
// What the simulated ad network puts on the screen: a canvas far above the game's, on a node
// that survives scene loads, with a full-screen panel for a shown ad (its kind, its ad unit, the
// seconds left and a close control) and a strip at the bottom for a loaded banner.
//
// Main thread only. The network asks for it from any thread (Request posts the creation); the
// overlay then drives the network's frame: every frame it publishes the unscaled time, hands the
// network's pump to the background executor when work waits, and redraws from the network's
// state. Its close control closes the shown ad early.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "sdk/ads/NetworkCore.h"

namespace Engine {
class Button;
class Node;
class TextLabel;
}  // namespace Engine

namespace Sdk::Ads {

class NetworkCore;

class AdOverlay final : public Engine::Component {
 public:
  static constexpr int SortingOrder = 30000;

  // Any thread: the overlay of `core` is created at the main thread's next drain.
  static void Request(const std::shared_ptr<NetworkCore>& core);
  // Main thread: removes the overlay of `core`, if it has one.
  static void RemoveFor(const NetworkCore* core);
  // The overlay in use, or null.
  static AdOverlay* Instance();

  bool PanelShown() const;
  bool BannerShown() const;
  Engine::Button* CloseButton() const { return closeButton; }

  void OnUpdate() override;
  void OnRemoved() override;

 private:
  void Build();
  void Refresh();

  std::shared_ptr<NetworkCore> core;
  Engine::Node* panel = nullptr;
  Engine::Node* banner = nullptr;
  Engine::TextLabel* title = nullptr;
  Engine::TextLabel* unit = nullptr;
  Engine::TextLabel* countdown = nullptr;
  Engine::TextLabel* bannerText = nullptr;
  OverlayView view;  // filled every frame
  int shownSeconds = -1;
  bool shownRewarded = false;
  std::string shownBannerUnit;
  Engine::Button* closeButton = nullptr;
  Engine::Subscription closeClicked;
};

}  // namespace Sdk::Ads
