/*
 * Assembles the consent gate, the analytics node and the rating pop-up from canvas pieces, then
 * wires each piece into the component that drives it. The builders share one rig, which collects
 * the buttons and canvases that callers may want to reach, while the settings flow the other way
 * into the components. The gate has its own builder because it is also offered alone, without
 * analytics or rating.
 */
#include "scenes/ServicesRig.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/OutlineEffect.h"
#include "engine/canvas/TextLabel.h"
#include "engine/core/Node.h"
#include "engine/gui/Gui.h"
#include "scenes/UiBuild.h"
#include "services/analytics/AnalyticsInitializers.h"
#include "services/analytics/LevelAnalytics.h"
#include "services/privacy/PrivacyPolicy.h"
#include "services/rategame/RateGame.h"
#include "services/rategame/RateGameManager.h"
#include "services/rategame/RateGameUI.h"
#include "services/rategame/RatingStarUI.h"
#include "ui/screens/OpenTextLinkUrl.h"

namespace Delvon::Scenes {
namespace {

using Engine::Color;
using Engine::Node;
using Ui::Place;

const Color WindowColor = Ui::Palette::Window;
const Color Dim = Ui::Palette::Dim;
const Color Accept = Ui::Palette::Go;
const Color Quiet = Ui::Palette::Quiet;
const Color StarOn = Ui::Palette::Gold;
const Color StarOff{0.42f, 0.45f, 0.52f, 1.0f};

// The link tags are markup in the label's text; they react to a tap only through the link
// component that the gate's builder adds to the label.
constexpr const char* PolicyText =
    "Delvon records how your levels go (treasures found, time left) to make the game better. "
    "Nothing is sold. Read our <link=\"https://delvon.example/privacy\">Privacy Policy</link> and "
    "<link=\"https://delvon.example/terms\">Terms of Use</link>.";

// Fills only the two consent fields of `rig`, so it can serve a caller that wants nothing else
// from it.
void BuildConsentGate(ServicesRig& rig) {
  // Above every other screen and the test overlays (the immediate-mode GUI): nothing behind it
  // can be pressed until it is accepted.
  rig.consentCanvas = Ui::ScreenCanvas("PrivacyPolicyCanvas", Engine::Gui::DefaultSortingOrder + 30);
  Node* root = &rig.consentCanvas->GetNode();
  // Made before the window, so the window lies on top of it.
  Ui::Panel("Dim", root, Place::Fill(), Dim, true);
  Node* window = &Ui::Panel("Window", root, Place::At({0.5f, 0.5f}, {0, 0}, {560, 380}), WindowColor, true)->GetNode();
  window->AddComponent<Engine::OutlineEffect>()->width = 3;
  Ui::Label("Title", window, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {0, 48}}, "Your privacy", 40);
  // Stretched over the 560 x 380 window and shrunk by 60 and 190, the text gets 500 x 190, which
  // leaves room for the title above and the button below.
  Engine::TextLabel* policy = Ui::Label("PolicyText", window, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 10}, {-60, -190}},
                                        PolicyText, 24, Color(0.85f, 0.88f, 0.95f, 1.0f));
  // The label has to take touches itself, or a tap on a link would not reach the link component.
  policy->raycastTarget = true;
  policy->GetNode().AddComponent<OpenTextLinkUrl>()->text = policy;
  rig.consentAccept = Ui::ButtonNode("AcceptButton", window, Place::At({0.5f, 0}, {0, 26}, {240, 68}), Accept,
                                     "Accept", 32);
  auto* gate = root->AddComponent<Services::PrivacyPolicy>();
  // The gate gets the same canvas and button that the rig reports, so a scripted tap on
  // `consentAccept` goes the way a player's does.
  gate->attachedCanvas = rig.consentCanvas;
  gate->attachedButton = rig.consentAccept;
}

// Puts nothing into the rig. The spots and the timer are handed on as they come, null included, so
// the caller must build them first if the level is to be reported.
void BuildAnalytics(const ServicesRigSettings& settings) {
  Node* node = Node::Create("Analytics");
  node->AddComponent<Services::FacebookInitializer>();
  node->AddComponent<Services::GameAnalyticsInitializer>();
  node->AddComponent<Services::FireBaseSetUp>();
  auto* level = node->AddComponent<Services::LevelAnalytics>();
  level->diggingSpots = settings.spots;
  level->countDownTimer = settings.timer;
}

// The pop-up's layer sorts 20 above the overlays and the consent gate 30 above, so the gate stays
// on top when both are up.
void BuildRateGame(const ServicesRigSettings& settings, ServicesRig& rig) {
  Engine::Canvas* screen = Ui::ScreenCanvas("RateGameCanvas", 90);
  Node* root = &screen->GetNode();
  auto* module = root->AddComponent<Corvane::RateGame::RateGame>();
  module->playStoreBundleID = settings.playStoreBundleID;
  module->emailFeedBackUrl = settings.emailFeedBackUrl;
  module->docksFeedBackUrl = settings.docksFeedBackUrl;

  // The pop-up is a layer of its own, switched by its window while the window keeps running,
  // over the HUD and the test overlays: while it is up it takes every touch.
  rig.rateCanvas = Ui::NestedCanvas("RatePopUp", root, Engine::Gui::DefaultSortingOrder + 20);
  Node* layer = &rig.rateCanvas->GetNode();
  Ui::Panel("Dim", layer, Place::Fill(), Dim, true);
  Node* window = &Ui::Panel("Window", layer, Place::At({0.5f, 0.5f}, {0, 0}, {520, 340}), WindowColor, true)->GetNode();
  window->AddComponent<Engine::OutlineEffect>()->width = 3;
  Ui::Label("Title", window, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {0, 44}}, "Enjoying Delvon?", 38);
  Ui::Label("Subtitle", window, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -66}, {0, 30}}, "Tap a star to rate it", 24,
            Color(0.8f, 0.85f, 0.95f, 1.0f));
  Node* stars = Ui::Rect("Stars", window, Place::At({0.5f, 0.5f}, {0, 6}, {440, 80}));
  for (int i = 0; i < Corvane::RateGame::UI::RateGameUI::starCount; ++i) {
    // Centres are 88 apart and symmetric about the middle: star 0 at -176, star 2 at 0, star 4 at
    // 176. At 76 wide they leave gaps of 12, and the outer edges at 214 stay within the 440 wide
    // row. Another star count needs a new start value.
    const float x = -176.0f + 88.0f * static_cast<float>(i);
    Engine::Image* image =
        Ui::Panel("Star" + std::to_string(i + 1), stars, Place::At({0.5f, 0.5f}, {x, 0}, {76, 76}), StarOff, true, "star");
    auto* button = image->GetNode().AddComponent<Engine::Button>();
    auto* star = image->GetNode().AddComponent<Corvane::RateGame::UI::RatingStarUI>();
    star->attachedButton = button;
    star->attachedImage = image;
    // `rateStars` has five slots, so `starCount` must not exceed five.
    rig.rateStars[static_cast<size_t>(i)] = button;
  }
  rig.rateClose = Ui::ButtonNode("NotNowButton", window, Place::At({0.5f, 0}, {-120, 26}, {200, 64}), Quiet,
                                 "Not now", 28);
  // With centres at -120 and 120 and a width of 200, the two buttons stand 40 apart.
  rig.rateButton = Ui::ButtonNode("RateButton", window, Place::At({0.5f, 0}, {120, 26}, {200, 64}), Accept, "Rate", 30);

  auto* popUp = layer->AddComponent<Corvane::RateGame::UI::RateGameUI>();
  popUp->starContainer = stars;
  popUp->attachedCanvas = rig.rateCanvas;
  popUp->rateGameButton = rig.rateButton;
  popUp->closeButton = rig.rateClose;
  popUp->enabledColor = StarOn;
  // The same colour the stars were built with, so they look unlit from the start.
  popUp->disabledColor = StarOff;

  // Sits on the root beside the module, not on the layer that is switched.
  root->AddComponent<RateGameManager>()->levelInterval = settings.rateLevelInterval;
}

}  // namespace

ConsentGateRig BuildConsentGateRig() {
  // A scratch rig: only its consent pointers are passed on, and the rest stay null.
  ServicesRig rig;
  BuildConsentGate(rig);
  return {rig.consentCanvas, rig.consentAccept};
}

ServicesRig BuildServicesRig(const ServicesRigSettings& settings) {
  ServicesRig rig;
  BuildConsentGate(rig);
  BuildAnalytics(settings);
  BuildRateGame(settings, rig);
  return rig;
}

}  // namespace Delvon::Scenes
