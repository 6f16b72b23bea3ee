/*
 * Builds the ad canvas in code and keeps it in step with the network core. A job posted to the
 * main thread creates the node, gives the overlay its core and builds the children. From then on
 * the per-frame update publishes the time, kicks the pump and copies the core's state into labels
 * and active flags. `current` refers to the overlay in use; both RemoveFor and the removal
 * callback let go of the core and the click subscription.
 */
#include "sdk/ads/AdOverlay.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/TextLabel.h"
#include "engine/core/MainThread.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "sdk/ads/NetworkCore.h"

namespace Sdk::Ads {
namespace {

using Engine::Color;
using Engine::Node;
using Engine::Vector2;

Engine::Ref<AdOverlay> current;  // main thread only

// Callers use two layouts: equal anchors with a real size give a fixed box, and anchors from 0 to
// 1 with a zero size fill the parent.
Engine::RectTransform* Place(Node* node, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position,
                             Vector2 size) {
  auto* rect = node->AddComponent<Engine::RectTransform>();
  rect->SetAnchors(anchorMin, anchorMax);
  rect->pivot = pivot;
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  return rect;
}

Engine::Image* Panel(const char* name, Node* parent, Color color, bool touchable) {
  Node* node = Node::Create(name, parent);
  auto* image = node->AddComponent<Engine::Image>();
  image->color = color;
  image->raycastTarget = touchable;
  return image;
}

Engine::TextLabel* Label(const char* name, Node* parent, float fontSize) {
  Node* node = Node::Create(name, parent);
  auto* label = node->AddComponent<Engine::TextLabel>();
  label->fontSize = fontSize;
  label->color = Color::White();
  return label;
}

}  // namespace

void AdOverlay::Request(const std::shared_ptr<NetworkCore>& core) {
  // The job holds the core weakly, so a request still queued does not keep a reset network alive.
  Engine::MainThread::Post([weak = std::weak_ptr<NetworkCore>(core)] {
    const auto wanted = weak.lock();
    if (!wanted) return;  // the network was reset meanwhile
    if (AdOverlay* overlay = Instance(); overlay && overlay->core == wanted) return;
    // Whatever overlay is left here belongs to another core, and null removes it whichever core
    // that is.
    RemoveFor(nullptr);
    Node* node = Node::Create("AdNetworkOverlay");
    node->AddComponent<Engine::RectTransform>();
    auto* canvas = node->AddComponent<Engine::Canvas>();
    canvas->referenceResolution = {720.0f, 720.0f};
    canvas->screenMatchMode = Engine::CanvasScreenMatch::Expand;
    canvas->sortingOrder = SortingOrder;
    auto* overlay = node->AddComponent<AdOverlay>();
    overlay->core = wanted;
    overlay->Build();
    node->MarkPersistent();
    current = overlay;
  });
}

// A null `core` matches any overlay; otherwise an overlay that belongs to a different core is left
// alone.
void AdOverlay::RemoveFor(const NetworkCore* core) {
  AdOverlay* overlay = Instance();
  if (!overlay || (core && overlay->core.get() != core)) return;
  // The core is dropped before the node is removed, so OnRemoved finds none and leaves that core's
  // overlayWanted flag as it is.
  overlay->core.reset();
  overlay->closeClicked.Reset();
  overlay->GetNode().Remove();
  current.Reset();
}

// An overlay whose node is already marked for removal counts as gone, so a request arriving in
// that interval builds a new one.
AdOverlay* AdOverlay::Instance() {
  AdOverlay* overlay = current.TryGet();
  return overlay && !overlay->GetNode().IsPendingRemoval() ? overlay : nullptr;
}

// Both the banner and the panel are built inactive; Refresh switches them on from the core's
// state.
void AdOverlay::Build() {
  Node* root = &GetNode();

  // The banner: the standard 320 x 50 at the bottom centre.
  Engine::Image* strip = Panel("AdBanner", root, Color(0.93f, 0.93f, 0.9f, 1.0f), true);
  banner = &strip->GetNode();
  Place(banner, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {}, {320.0f, 50.0f});
  bannerText = Label("AdBannerText", banner, 14.0f);
  bannerText->color = Color(0.15f, 0.15f, 0.2f, 1.0f);
  Place(&bannerText->GetNode(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  banner->SetActive(false);

  // The full-screen ad; its panel takes every touch, so nothing under it is hit.
  Engine::Image* back = Panel("AdPanel", root, Color(0.05f, 0.06f, 0.12f, 0.97f), true);
  panel = &back->GetNode();
  Place(panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  title = Label("AdTitle", panel, 40.0f);
  // The three centred texts do not overlap: the title spans 30 to 90 units above the centre, the
  // unit -15 to 15, and the countdown -70 to -30.
  Place(&title->GetNode(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 60.0f}, {600.0f, 60.0f});
  unit = Label("AdUnit", panel, 16.0f);
  unit->color = Color(0.7f, 0.72f, 0.8f, 1.0f);
  Place(&unit->GetNode(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 30.0f});
  countdown = Label("AdCountdown", panel, 22.0f);
  Place(&countdown->GetNode(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -50.0f}, {600.0f, 40.0f});

  Engine::Image* closeImage = Panel("AdCloseButton", panel, Color(0.85f, 0.25f, 0.25f, 1.0f), true);
  // Anchor and pivot share the top right corner, so the offset of -16 leaves a 16 unit margin to
  // both edges.
  Place(&closeImage->GetNode(), {1, 1}, {1, 1}, {1, 1}, {-16.0f, -16.0f}, {64.0f, 64.0f});
  closeButton = closeImage->GetNode().AddComponent<Engine::Button>();
  Engine::TextLabel* cross = Label("AdCloseText", &closeImage->GetNode(), 32.0f);
  cross->text.assign(1, 'X');  // (a plain literal assignment trips GCC 12's -Wrestrict at -O3)
  Place(&cross->GetNode(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  // The handler captures `this`, so the subscription must not outlive the overlay. The core is
  // tested at click time because it can be dropped after the subscription was made.
  closeClicked = closeButton->onClick.Subscribe([this] {
    if (core) core->CloseShown();
  });
  panel->SetActive(false);
}

bool AdOverlay::PanelShown() const { return panel && panel->IsActiveSelf(); }
bool AdOverlay::BannerShown() const { return banner && banner->IsActiveSelf(); }

void AdOverlay::OnUpdate() {
  if (!core) return;
  // The time goes first, so that with the default clock the pump and the view can work from this
  // frame's value.
  core->PublishTime(Engine::Time::UnscaledTimeAsDouble());
  core->KickPump();
  Refresh();
}

void AdOverlay::Refresh() {
  // Texts are written only when what they say changes: this runs every frame.
  core->View(view);
  panel->SetActive(view.showing);
  if (view.showing) {
    const bool rewarded = view.kind == AdKind::Rewarded;
    title->text = rewarded ? "Rewarded ad" : "Interstitial ad";
    if (unit->text != view.unit) unit->text = view.unit;
    // Rounding up keeps a started second on display: 4.2 seconds left reads 5, and 0 appears only
    // once nothing is left.
    const int seconds = static_cast<int>(std::ceil(view.secondsLeft));
    // The kind is compared too, because the same number needs other words for the other kind. The
    // initial -1 makes the first count, which is not negative, get written.
    if (seconds != shownSeconds || rewarded != shownRewarded) {
      // Written into the label's own string: no allocation once it has held such a text.
      char text[40];
      // The longest result is 10 characters of text, 11 for the number and 2 for the ending, which
      // fits the 40 with its terminator.
      std::snprintf(text, sizeof text, rewarded ? "Reward in %d s" : "Closes in %d s", seconds);
      countdown->text.assign(text);
      shownSeconds = seconds;
      shownRewarded = rewarded;
    }
  }
  banner->SetActive(view.banner);
  // The unit is remembered apart from the label, whose text also carries a prefix and so cannot be
  // compared directly.
  if (view.banner && view.bannerUnit != shownBannerUnit) {
    shownBannerUnit = view.bannerUnit;
    bannerText->text = "Test banner  " + view.bannerUnit;
  }
}

void AdOverlay::OnRemoved() {
  closeClicked.Reset();
  // A core is still set here only when the node went away by some route other than RemoveFor.
  if (core) core->overlayWanted.store(false);  // a later use builds it again
  core.reset();
}

}  // namespace Sdk::Ads
