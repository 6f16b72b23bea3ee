#include "scenes/MenuRewardsRig.h"

#include <optional>
#include <string>
#include <vector>

#include "ads/Ads.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/OutlineEffect.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/TextLabel.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "scenes/UiBuild.h"
#include "sdk/rewards/RewardCalendar.h"
#include "services/dailyrewards/CalendarLayout.h"
#include "services/dailyrewards/DailyRewardElement.h"
#include "services/dailyrewards/DailyRewards.h"
#include "services/dailyrewards/DailyRewardsInterface.h"

namespace Delvon::Scenes {
namespace {

using Engine::Color;
using Engine::Node;
using Ui::Place;

const Color WindowColor = Ui::Palette::Window;
const Color PanelColor{0.13f, 0.18f, 0.28f, 1.0f};  // the prize shown, over the window
const Color Dim = Ui::Palette::Dim;
const Color DayColor{0.22f, 0.26f, 0.36f, 1.0f};
const Color Gold = Ui::Palette::Gold;
const Color Claim = Ui::Palette::Go;
const Color Video = Ui::Palette::Blue;
const Color Quiet = Ui::Palette::Quiet;

constexpr float CellWidth = 124.0f, CellHeight = 112.0f, CellGap = 10.0f;
constexpr int Columns = 4;
constexpr float RowShift = 140.0f;  // Claim and Later to the left of the video offer, when it is there

// Offers the video skip from the first frame on which the facade can show its video, and keeps
// it offered while the next video loads (greyed, as the window has it then): a build without
// ads, or whose network fills nothing, never shows a button that cannot give a video. Until the
// offer comes, Claim and Later stand in the middle of the row; then they make room for it.
class VideoSkipOffer : public Engine::Component {
 public:
  Node* offer = nullptr;  // holds the video button, which the window shows and hides itself
  std::vector<Engine::RectTransform*> row;

  void OnUpdate() override {
    if (!Corvane::Advertisements::Ads::CanShowRewardedVideo(placement)) return;
    offer->SetActive(true);
    for (Engine::RectTransform* rect : row) rect->anchoredPosition.x -= RowShift;
    SetEnabled(false);
  }

 private:
  const std::optional<std::string> placement{DailyRewardsInterface::VideoPlacement};
};

// The recipe for one day's cell. The element is given the parts built beside it, and its texts
// start empty because the day and the prize are not known here.
Engine::Template<Node> DayTemplate() {
  return Engine::Template<Node>("Day", [](Node& node) {
    Ui::AddRect(&node, Place::At({0, 1}, {}, {CellWidth, CellHeight}));
    auto* background = node.AddComponent<Engine::Image>();
    background->color = DayColor;
    auto* element = node.AddComponent<DailyRewardElement>();
    element->background = background;
    element->claimColor = Color(0.55f, 0.45f, 0.15f, 1.0f);
    element->textDay = Ui::Label("DayText", &node, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -4}, {0, 26}}, "", 20);
    element->imageReward =
        Ui::Panel("Picture", &node, Place::At({0.5f, 0.5f}, {0, 2}, {44, 44}), Gold, false, "coins");
    element->textReward = Ui::Label("RewardText", &node, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 4}, {0, 26}}, "", 20, Gold);
    return &node;
  });
}

void BuildCalendar(MenuRewardsRig& rig) {
  Node* root = Node::Create("Daily Rewards");
  rig.calendar = root->AddComponent<Sdk::Rewards::RewardCalendar>();
  auto* window = root->AddComponent<DailyRewardsInterface>();
  root->AddComponent<DailyReward::DailyRewards>();

  // The window switches its canvas's node on and off while the window itself keeps running, so
  // the canvas sits on a node of its own.
  rig.calendarCanvas = Ui::ScreenCanvas("DailyRewardsCanvas", 20);
  Node* layer = &rig.calendarCanvas->GetNode();
  layer->SetParent(root, false);
  window->canvas = rig.calendarCanvas;
  Ui::Panel("Dim", layer, Place::Fill(), Dim, true);
  Node* frame = &Ui::Panel("Window", layer, Place::At({0.5f, 0.5f}, {0, 10}, {600, 520}), WindowColor, true)->GetNode();
  frame->AddComponent<Engine::OutlineEffect>()->width = 3;
  Ui::Label("Title", frame, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -16}, {0, 46}}, "Daily rewards", 40);
  window->buttonClose = Ui::ButtonNode("CloseButton", frame, Place::At({1, 1}, {-28, -28}, {40, 40}), Quiet, "X", 24);

  // The days, four to a row, in a view that scrolls to the day due.
  Node* view = Ui::Rect("Days", frame, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -74}, {Columns * (CellWidth + CellGap), 240}});
  window->scrollRect = view->AddComponent<DailyReward::ScrollView>();
  Node* content = Ui::Rect("DayGrid", view, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 240}});
  window->scrollRect->content = content->GetComponent<Engine::RectTransform>();
  window->dailyRewardsGroup = content->AddComponent<DailyReward::GridLayout>();
  window->dailyRewardsGroup->cellSize = {CellWidth, CellHeight};
  window->dailyRewardsGroup->spacing = {CellGap, CellGap};
  window->dailyRewardsGroup->columns = Columns;
  window->dailyRewardPrefab = DayTemplate();

  window->textTimeDue = Ui::Label("TimeDue", frame, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 120}, {-40, 34}}, "", 26);
  // "Later" lies under the claim button, which covers it while a prize is due.
  window->buttonCloseWindow = Ui::ButtonNode("LaterButton", frame, Place::At({0.5f, 0}, {0, 58}, {240, 68}), Quiet,
                                             "Later", 30);
  window->buttonClaim = Ui::ButtonNode("ClaimButton", frame, Place::At({0.5f, 0}, {0, 58}, {240, 68}), Claim,
                                       "Claim", 32);
  auto* offer = root->AddComponent<VideoSkipOffer>();
  offer->offer = Ui::Rect("VideoOffer", frame, Place::Fill());
  offer->offer->SetActive(false);
  offer->row = {window->buttonCloseWindow->GetNode().GetComponent<Engine::RectTransform>(),
                window->buttonClaim->GetNode().GetComponent<Engine::RectTransform>()};
  window->buttonClaimWithAd = Ui::ButtonNode("ClaimWithVideoButton", offer->offer,
                                             Place::At({0.5f, 0}, {RowShift, 58}, {240, 68}), Video, "Tomorrow's now", 24);
  Ui::Label("VideoHint", &window->buttonClaimWithAd->GetNode(), {{0, 0}, {1, 0}, {0.5f, 1}, {0, -2}, {0, 22}},
            "watch a video", 18, Color(0.8f, 0.85f, 0.95f, 1.0f));

  // The claimed prize, over the window.
  window->panelReward = &Ui::Panel("RewardPanel", layer, Place::At({0.5f, 0.5f}, {0, 10}, {420, 300}), PanelColor, true)
                             ->GetNode();
  window->panelReward->AddComponent<Engine::OutlineEffect>()->width = 3;
  window->imageReward = Ui::Panel("RewardPicture", window->panelReward, Place::At({0.5f, 1}, {0, -80}, {96, 96}),
                                  Gold, false, "coins");
  window->textReward = Ui::Label("RewardText", window->panelReward, {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, -30}, {-30, 50}},
                                 "", 34, Gold);
  window->buttonCloseReward = Ui::ButtonNode("RewardOkButton", window->panelReward,
                                             Place::At({0.5f, 0}, {0, 30}, {180, 64}), Claim, "OK", 32);
  window->panelReward->SetActive(false);
  rig.claim = window->buttonClaim;
  rig.claimWithVideo = window->buttonClaimWithAd;
  rig.closeReward = window->buttonCloseReward;
  rig.closeCalendar = window->buttonCloseWindow;
}

}  // namespace

MenuRewardsRig BuildMenuRewardsRig() {
  MenuRewardsRig rig;
  BuildCalendar(rig);
  return rig;
}

}  // namespace Delvon::Scenes
