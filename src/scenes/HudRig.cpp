/*
 * Assembles a level's interface from canvases, panels and labels, and wires each display component
 * to the game objects it reads. BuildHudRig makes the main screen canvas, fills it with the
 * counters and the guide button, nests the offline pop-up and the end screen in it, and adds two
 * canvases outside it: a world-space progress bar and the level-end buttons. The level-end step
 * reads the end screen from the rig, so it runs after it. BuildHudNotes is a separate call that
 * adds two message lines to a HUD canvas already built.
 */
#include "scenes/HudRig.h"

#include <memory>

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/OutlineEffect.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/ShineEffect.h"
#include "engine/canvas/TextLabel.h"
#include "engine/core/Node.h"
#include "engine/gui/Gui.h"
#include "engine/visual/Camera.h"
#include "engine/visual/Mesh.h"
#include "engine/visual/MeshFilter.h"
#include "game/digging/LoadLevelButton.h"
#include "scenes/UiBuild.h"
#include "ui/LevelEndControls.h"
#include "ui/UIMeshRenderer.h"
#include "ui/hud/CoinCounterUI.h"
#include "ui/hud/CountDownTimerUI.h"
#include "ui/hud/DiggingProgressUI.h"
#include "ui/hud/DiggingSpotCounterUI.h"
#include "ui/hud/EnergyDisplayUI.h"
#include "ui/hud/FirstPlayHintUI.h"
#include "ui/hud/HudNoticeUI.h"
#include "ui/hud/IslandLevelDisplay.h"
#include "ui/screens/DiggingPowerLevelUpUI.h"
#include "ui/screens/EndScreen.h"
#include "ui/screens/OfflinePopUpUI.h"
#include "ui/screens/OpenTextLinkUrl.h"
#include "ui/screens/StatUpgradeButton.h"
#include "ui/screens/TreasureGuiderUI.h"

namespace Delvon::Scenes {
namespace {

using Engine::Color;
using Engine::Node;
using Engine::Vector2;
using Engine::Vector3;
using Ui::Place;

// Dark enough over sunlit sand for the white counters on it.
const Color PanelColor{0.05f, 0.08f, 0.14f, 0.72f};
const Color WindowColor = Ui::Palette::Window;
const Color Gold = Ui::Palette::Gold;
const Color Dim = Ui::Palette::Dim;

// Anchors run from 0 at the left and bottom to 1 at the right and top, so moving inward from the
// top or right edge takes a negative offset: TopRight with {-20, -20} sits 20 in from both edges.
const Vector2 TopLeft{0, 1}, TopCentre{0.5f, 1}, TopRight{1, 1}, BottomRight{1, 0}, BottomCentre{0.5f, 0};

// A coin standing up to face the viewer, turned a little so its rim shows.
std::shared_ptr<const Engine::Mesh> CoinMesh() {
  // The mesh is made on the first call and then shared by the icons of the counter, the offline
  // pop-up and the end screen.
  static const auto mesh = std::make_shared<const Engine::Mesh>(Engine::Mesh::Create(Engine::PrimitiveType::Cylinder));
  return mesh;
}

// The coin icon: a rectangle that pulses, carrying the coin model (the pulse scales the parent,
// so the model keeps its own depth).
Engine::RectTransform* CoinIcon(Node* parent, const Place& place) {
  // The returned rectangle is the outer one. Scaling it carries the model along, while the model's
  // own flattening and tilt stay on the child.
  Node* icon = Ui::Rect("CoinIcon", parent, place);
  Node* model = Ui::Rect("CoinModel", icon, Place::Fill());
  model->SetLocalRotation(Engine::Quaternion::Euler(70, 25, 0));
  // Y is the cylinder's axis, so 0.07 against 0.42 makes a flat disc. The pitch of 70 above stops
  // 20 degrees short of turning the face straight at the viewer, which leaves the rim in sight.
  model->SetLocalScale({0.42f, 0.07f, 0.42f});
  auto* filter = model->AddComponent<Engine::MeshFilter>();
  filter->sharedMesh = CoinMesh();
  auto* renderer = model->AddComponent<Corvane::UI::UIMeshRenderer>();
  renderer->meshFilter = filter;
  renderer->color = Gold;
  renderer->lit = true;
  // The model covers its icon, so it is kept from taking presses meant for what lies under it.
  renderer->raycastTarget = false;
  return icon->GetComponent<Engine::RectTransform>();
}

// In the 230 wide panel the icon spans 8 to 64 (centre 36, width 56). The text starts at 72 and is
// 230 - 84 = 146 wide, so it ends at 218 and leaves a margin of 12. Changing the panel's width
// moves only the text's right end.
Treasures::CoinCounterUI* BuildCoinCounter(Node* hud) {
  Node* panel = &Ui::Panel("CoinPanel", hud, Place::At(TopLeft, {20, -20}, {230, 64}), PanelColor)->GetNode();
  auto* counter = panel->AddComponent<Treasures::CoinCounterUI>();
  counter->coinIcon = CoinIcon(panel, {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {36, 0}, {56, 56}});
  counter->coinText = Ui::Outlined(Ui::Label("CoinText", panel, {{0, 0}, {1, 1}, {0, 0.5f}, {72, 0}, {-84, 0}}, "0",
                                             36, Color::White(), Engine::TextAnchor::MiddleLeft));
  counter->shine = Ui::Rect("CoinShine", panel, Place::Fill())->AddComponent<Engine::ShineEffect>();
  // Written at once: a count-up runs on game time, which stands still behind the privacy gate
  // and the pop-ups, where the counter would read 0.
  counter->animateText = false;
  counter->textUpdateDuration = 0.6f;
  counter->allowReduction = true;
  counter->showAllCoins = true;
  counter->updateOnAwake = true;
  counter->animateCoin = true;
  counter->shineEffect = true;
  counter->coinScaleChange = 1.35f;
  counter->coinScaleDuration = 0.3f;
  return counter;
}

// The coin panel covers 20 to 84 below the top edge, and this bar starts at 94, a gap of 10.
// Moving or resizing the coin panel means moving this one too.
void BuildEnergyBar(Node* hud) {
  Node* panel = &Ui::Panel("EnergyPanel", hud, Place::At(TopLeft, {20, -94}, {230, 40}), PanelColor)->GetNode();
  auto* display = panel->AddComponent<EnergyDisplayUI>();
  // A deep green, so the white percentage over it reads on its own.
  Engine::Image* fill = Ui::Panel("EnergyFill", panel, Place::Fill(4), Color(0.12f, 0.5f, 0.2f, 1.0f));
  fill->type = Engine::ImageType::Filled;
  fill->fillMethod = Engine::FillMethod::Horizontal;
  display->fillBar = fill;
  display->percentageField = Ui::Outlined(Ui::Label("EnergyText", panel, Place::Fill(), "100%", 24));
  // Anchored to the panel's bottom edge with its pivot at the top, the warning hangs 4 below the
  // panel, outside the dark background, which is why it carries an outline of its own.
  display->lowEnergyWarning = Ui::Outlined(Ui::Label("LowEnergyWarning", panel,
                                                     {{0, 0}, {1, 0}, {0.5f, 1}, {0, -4}, {0, 30}}, "Low energy!", 24,
                                                     Color(1.0f, 0.42f, 0.3f, 1.0f)));
  // Off from the start, so the warning is not seen before the display has found the energy low.
  display->lowEnergyWarning->SetEnabled(false);
  display->warningTreshold = 0.25f;
}

// The timer panel covers 20 to 84 below the top edge and the island's pill 90 to 124.
// BuildHudNotes starts its line at 130, so these heights have to change together.
void BuildCountdown(Node* hud, Digging::CountDownTimer* timer) {
  Engine::Image* background = Ui::Panel("TimerPanel", hud, Place::At(TopCentre, {0, -20}, {170, 64}), PanelColor);
  auto* countdown = background->GetNode().AddComponent<CountDownTimerUI>();
  countdown->countDownTimer = timer;
  countdown->display = Ui::Outlined(Ui::Label("TimerText", &background->GetNode(), Place::Fill(), "", 38));
  countdown->backGround = &background->GetNode();
  countdown->backgroundImage = background;
  // The same colour the panel was built with, so the normal state looks alike before and after a
  // warning.
  countdown->defaultColor = PanelColor;
  countdown->warningColor = Color(0.86f, 0.16f, 0.1f, 0.9f);
  countdown->scaleChange = 0.15f;  // a pulse: a punch of 1 or more swings the panel through nothing
  countdown->punchDuration = 0.2f;

  // On a pill of its own: the island's caption sits over whatever ground the camera shows.
  Node* captionPanel =
      &Ui::Panel("IslandCaption", hud, Place::At(TopCentre, {0, -90}, {140, 34}), PanelColor)->GetNode();
  Engine::TextLabel* caption =
      Ui::Outlined(Ui::Label("IslandCaptionText", captionPanel, Place::Fill(), "", 26));
  auto* island = caption->GetNode().AddComponent<IslandLevelDisplay>();
  island->textField = caption;
  island->prefix = "Island";
}

// Laid out like the coin counter in a narrower panel: the icon spans 12 to 56, and the text runs
// from 66 to 158 of 170. The counter gets the icon's rectangle rather than its image, because it
// changes the icon's scale.
void BuildSpotCounter(Node* hud, const HudRigSettings& settings) {
  Node* panel = &Ui::Panel("SpotPanel", hud, Place::At(TopRight, {-20, -20}, {170, 64}), PanelColor)->GetNode();
  auto* counter = panel->AddComponent<Digging::DiggingSpotCounterUI>();
  Engine::Image* icon =
      Ui::Panel("SpotIcon", panel, {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {34, 0}, {44, 44}}, Gold, false, "ring");
  counter->icon = icon->GetRectTransform();
  counter->textField = Ui::Outlined(Ui::Label("SpotText", panel, {{0, 0}, {1, 1}, {0, 0.5f}, {66, 0}, {-78, 0}}, "",
                                              36, Color::White(), Engine::TextAnchor::MiddleLeft));
  counter->diggingSpots = settings.spots;
  counter->digging = settings.digging;
  counter->iconScaleChange = 1.4f;
  counter->iconChangeDuration = 0.3f;
}

// ButtonNode hands back its caption label through the last argument. The guide component gets that
// same label, so the countdown appears on the button itself.
TreasureGuiderUI* BuildGuideButton(Node* hud, const HudRigSettings& settings) {
  Engine::TextLabel* caption = nullptr;
  Engine::Button* button = Ui::ButtonNode("GuideButton", hud, Place::At(BottomRight, {-24, 24}, {150, 64}),
                                          Color(0.16f, 0.46f, 0.82f, 0.92f), "HINT", 30, &caption);
  Ui::Outlined(caption);
  // Locked, it greys without fading: the seconds it counts down stay readable.
  button->disabledTint = Color(0.72f, 0.72f, 0.72f, 1.0f);
  auto* guide = button->GetNode().AddComponent<TreasureGuiderUI>();
  guide->attachedButton = button;
  guide->attachedText = caption;
  guide->treasureGuider = settings.guides;
  guide->cooldown = settings.guideCooldownSeconds;
  // The same word as the caption above was built with; change both together, or the button's label
  // would differ after a cooldown.
  guide->buttonText = "HINT";
  return guide;
}

// Takes no HUD node, since this bar lives in the world as a root node of its own. At a scale of
// 0.01 its 160 by 22 units measure 1.6 by 0.22 world units. It floats 2.3 above the character's
// feet, just over the default capsule height of 2.
void BuildProgressBar(const HudRigSettings& settings) {
  Node* node = Node::Create("DiggingProgressCanvas");
  auto* root = node->AddComponent<Engine::RectTransform>();
  root->sizeDelta = {160, 22};
  node->SetLocalScale({0.01f, 0.01f, 0.01f});  // a canvas unit is a centimetre
  auto* canvas = node->AddComponent<Engine::Canvas>();
  canvas->renderMode = Engine::CanvasRenderMode::WorldSpace;
  // Without a camera node the canvas simply gets no world camera. This is the one setting here
  // that is dereferenced, hence the check.
  canvas->worldCamera = settings.camera ? settings.camera->GetComponent<Engine::Camera>() : nullptr;
  Ui::Panel("Background", node, Place::Fill(), Color(0.05f, 0.05f, 0.08f, 0.8f));
  Engine::Image* bar = Ui::Panel("Fill", node, Place::Fill(2), Color(1.0f, 0.78f, 0.22f, 1.0f));
  bar->type = Engine::ImageType::Filled;
  auto* progress = node->AddComponent<Digging::DiggingProgressUI>();
  progress->canvasTransform = node;
  progress->attacheddCanvas = canvas;
  progress->playerTransform = settings.character;
  progress->offsetFromPlayer = {0, 2.3f, 0};
  progress->digging = settings.digging;
  progress->progressBar = bar;
  progress->cameraTransform = settings.camera;
}

void BuildOfflinePopUp(Node* hud, const HudRigSettings& settings, HudRig& rig) {
  // Over the test overlays (the immediate-mode GUI): a window that waits for its press takes
  // every touch.
  rig.offlineCanvas = Ui::NestedCanvas("OfflinePopUp", hud, Engine::Gui::DefaultSortingOrder + 10);
  Node* layer = &rig.offlineCanvas->GetNode();
  Ui::Panel("Dim", layer, Place::Fill(), Dim, true);  // keeps presses off the joystick
  Node* window = &Ui::Panel("Window", layer, Place::At({0.5f, 0.5f}, {0, 0}, {480, 320}), WindowColor, true)->GetNode();
  window->AddComponent<Engine::OutlineEffect>()->width = 3;
  Ui::Label("Title", window, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {0, 48}}, "Welcome back!", 40);
  Ui::Label("Subtitle", window, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -72}, {0, 32}}, "While you were away you found", 24,
            Color(0.8f, 0.85f, 0.95f, 1.0f));
  // With its pivot on the left, the number keeps its start at 10 right of the centre and grows
  // rightward with more digits. The coin beside it spans -72 to -8, so the two do not meet.
  Engine::TextLabel* amount = Ui::Label("Amount", window, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {10, 0}, {220, 64}}, "0", 52, Gold,
                                        Engine::TextAnchor::MiddleLeft);
  CoinIcon(window, Place::At({0.5f, 0.5f}, {-40, 0}, {64, 64}));
  rig.offlineClaim = Ui::ButtonNode("ClaimButton", window, Place::At({0.5f, 0}, {0, 24}, {220, 68}),
                                    Ui::Palette::Go, "Claim", 32);
  // The pop-up sits on the canvas's own node, and it is the canvas that gets disabled below, not
  // the node. The node stays active, so the component can still start and decide whether to open.
  rig.offlinePopUp = layer->AddComponent<OfflinePopUpUI>();
  rig.offlinePopUp->attachedCanvas = rig.offlineCanvas;
  rig.offlinePopUp->attachedButton = rig.offlineClaim;
  rig.offlinePopUp->amountField = amount;
  // Counted in hours here, while the guide button's field of the same name is in seconds.
  rig.offlinePopUp->cooldown = settings.offlineCooldownHours;
  rig.offlinePopUp->tweenDuration = 0.35f;
  // Closed until the pop-up decides at its start: a first-frame press must reach the joystick.
  rig.offlineCanvas->SetEnabled(false);
}

// Builds one of the three upgrade buttons, which differ only in stat, title, colour and x, the
// offset from the window's centre. At 196 wide and 215 apart they leave gaps of 19, and the outer
// ones end at 313, inside the window's half width of 330.
StatUpgradeButton* BuildUpgradeButton(Node* window, StatUpgradeButton::Stat stat, const char* title, float x,
                                      Color color) {
  // The button's built-in caption stays empty because the title, level and cost are separate
  // labels, of which the last two are rewritten as the stat grows. The node's name comes from the
  // title, such as PowerUpgrade.
  Engine::Button* button =
      Ui::ButtonNode(std::string(title) + "Upgrade", window, Place::At({0.5f, 0}, {x, 46}, {196, 170}), color, "", 1);
  Node* node = &button->GetNode();
  Ui::Label("Title", node, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 36}}, title, 30);
  Ui::Label("LevelCaption", node, {{0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}, {-4, 4}, {90, 36}}, "Level", 24,
            Color(0.92f, 0.95f, 1.0f, 1.0f), Engine::TextAnchor::MiddleRight);
  auto* upgrade = node->AddComponent<StatUpgradeButton>();
  // The caption ends 4 left of the centre and the number starts 4 right of it, so a level with
  // more digits grows away from the word.
  upgrade->statLevelNumber = Ui::Label("LevelNumber", node, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {4, 4}, {80, 40}},
                                       "1", 34, Color::White(), Engine::TextAnchor::MiddleLeft);
  upgrade->statUpgradeCost = Ui::Label("Cost", node, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 14}, {0, 44}}, "$0", 34, Gold);
  auto* outline = node->AddComponent<Engine::OutlineEffect>();
  outline->width = 5;
  // A child filling the whole button, so the sweep has a rectangle of its own apart from the
  // button's outline and labels.
  auto* shine = Ui::Rect("Shine", node, Place::Fill())->AddComponent<Engine::ShineEffect>();
  shine->loop = true;
  shine->loopDelay = 1.2f;
  shine->duration = 0.7f;
  upgrade->statType = stat;
  upgrade->attachedButton = button;
  upgrade->outline = outline;
  upgrade->shine = shine;
  upgrade->scaleChange = 0.2f;
  upgrade->scaleChangeDuration = 0.2f;
  return upgrade;
}

// Order 40 lies over the HUD's 10 but under the level-end canvas's 50. The dim layer here takes
// presses, so the Continue and Upgrades buttons have to stay above it to remain usable.
void BuildEndScreen(Node* hud, const HudRigSettings& settings, HudRig& rig) {
  rig.endCanvas = Ui::NestedCanvas("EndScreen", hud, 40);
  Node* layer = &rig.endCanvas->GetNode();
  Ui::Panel("Dim", layer, Place::Fill(), Dim, true);
  // Raised by 85, the 490 tall window ends 160 below the screen's centre. The level-end buttons
  // reach 110 + 76 = 186 above the bottom edge, so the two stay apart on a canvas at least 692
  // units tall.
  Node* window = &Ui::Panel("Window", layer, Place::At({0.5f, 0.5f}, {0, 85}, {660, 490}), WindowColor, true)->GetNode();
  window->AddComponent<Engine::OutlineEffect>()->width = 3;
  auto* shine = Ui::Rect("Shine", window, Place::Fill())->AddComponent<Engine::ShineEffect>();
  shine->duration = 0.9f;
  // The title says why the level ended; an island cleared gets stars around it.
  Engine::TextLabel* title = Ui::Label("EndMessage", window, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -14}, {0, 52}}, "", 42);
  // A zero-sized anchor point on the window's title line. The stars hang from it, so a single
  // switch on this node shows or hides the whole group.
  Node* stars = Ui::Rect("Celebration", window, {{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -40}, {0, 0}});
  for (float x : {-250.0f, 250.0f}) {
    Ui::Panel("Star", stars, Place::At({0.5f, 0.5f}, {x, 0}, {56, 56}), Gold, false, "star");
    // The small star sits further out and higher than the big one on its side: for x = -250 it
    // lands at -290, and 26 up. Multiplying x keeps the two sides mirrored.
    Ui::Panel("SmallStar", stars, Place::At({0.5f, 0.5f}, {x * 1.16f, 26}, {30, 30}), Gold, false, "star");
  }
  stars->SetActive(false);

  // What this level's treasure paid, then the wallet counting up.
  const Color caption(0.8f, 0.85f, 0.95f, 1.0f);
  Ui::Label("TreasureCaption", window, {{0.5f, 1}, {0.5f, 1}, {1, 0.5f}, {-12, -92}, {300, 36}}, "Treasure found", 26,
            caption, Engine::TextAnchor::MiddleRight);
  Engine::TextLabel* treasure = Ui::Label("LevelTreasure", window, {{0.5f, 1}, {0.5f, 1}, {0, 0.5f}, {12, -92}, {300, 40}},
                                          "+0", 34, Gold, Engine::TextAnchor::MiddleLeft);
  Ui::Label("WalletCaption", window, {{0.5f, 1}, {0.5f, 1}, {1, 0.5f}, {-76, -146}, {240, 36}}, "Wallet", 26, caption,
            Engine::TextAnchor::MiddleRight);
  CoinIcon(window, {{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {-40, -146}, {60, 60}});
  // The wallet row is set around the coin, which spans -70 to -10: the caption ends at -76 and the
  // total starts at 10. Both rows keep captions right-aligned and amounts left-aligned, so long
  // amounts grow away from the captions.
  Engine::TextLabel* total = Ui::Label("CoinTotal", window, {{0.5f, 1}, {0.5f, 1}, {0, 0.5f}, {10, -146}, {300, 64}}, "0",
                                       58, Gold, Engine::TextAnchor::MiddleLeft);

  // The older, single-purpose power element: a quick buy of the next power level.
  Engine::TextLabel* powerCaption = nullptr;
  // Starts 206 below the window's top and ends at 250. The upgrade buttons reach 46 + 170 = 216
  // above the bottom of the 490 tall window, which is 274 from the top, so 24 stay free between
  // them.
  Engine::Button* powerButton = Ui::ButtonNode("PowerElement", window, Place::At({0.5f, 1}, {0, -206}, {330, 44}),
                                               Ui::Palette::Quiet, "", 1, &powerCaption);
  Ui::Label("Caption", &powerButton->GetNode(), {{0, 0}, {0.5f, 1}, {0, 0.5f}, {14, 0}, {-14, 0}}, "Quick power", 22,
            Color::White(), Engine::TextAnchor::MiddleLeft);
  auto* power = powerButton->GetNode().AddComponent<Digging::DiggingPowerLevelUpUI>();
  power->attachedButton = powerButton;
  power->levelNumber = Ui::Label("Level", &powerButton->GetNode(), Place::At({0.5f, 0.5f}, {40, 0}, {60, 40}), "1", 24);
  power->costText = Ui::Label("Cost", &powerButton->GetNode(), {{1, 0}, {1, 1}, {1, 0.5f}, {-14, 0}, {100, 0}}, "$0",
                              24, Gold, Engine::TextAnchor::MiddleRight);
  power->diggingSpots = settings.spots;

  // The slots follow the order on screen, left to right: Power, Energy, Offline.
  rig.upgrades[0] = BuildUpgradeButton(window, StatUpgradeButton::Stat::Power, "Power", -215, Color(0.78f, 0.38f, 0.16f, 1.0f));
  rig.upgrades[1] = BuildUpgradeButton(window, StatUpgradeButton::Stat::Energy, "Energy", 0, Color(0.2f, 0.6f, 0.3f, 1.0f));
  rig.upgrades[2] = BuildUpgradeButton(window, StatUpgradeButton::Stat::Offline, "Offline", 215, Ui::Palette::Blue);
  // Once the level cannot go on, what is bought is for the next island.
  Engine::TextLabel* carryOver = Ui::Label("CarryOverNote", window, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 12}, {0, 30}},
                                           "Upgrades carry into the next level", 22, caption);
  // The note occupies 12 to 42 above the window's bottom, right under the upgrade buttons that
  // start at 46. It begins inactive, and the end screen holds its node to switch it on.
  carryOver->GetNode().SetActive(false);

  // A way to the game's help page, opened in the browser.
  Engine::TextLabel* help = Ui::Label("HelpLink", layer, Place::At({0, 0}, {24, 16}, {360, 30}),
                                      "<link=\"https://example.com/delvon/help\">Help and feedback</link>", 22,
                                      Color::White(), Engine::TextAnchor::LowerLeft);
  // Presses have to land on the label itself for the link in its text to be opened.
  help->raycastTarget = true;
  help->GetNode().AddComponent<OpenTextLinkUrl>()->text = help;

  // Added last, once the labels, window and canvas it drives exist. The star group and the
  // carry-over note are passed as nodes, because they are shown and hidden as a whole.
  rig.endScreen = layer->AddComponent<EndScreen>();
  rig.endScreen->countDownTimer = settings.timer;
  rig.endScreen->diggingSpots = settings.spots;
  rig.endScreen->attachedCanvas = rig.endCanvas;
  rig.endScreen->window = window;
  rig.endScreen->coinCounter = total;
  rig.endScreen->levelTreasureCounter = treasure;
  rig.endScreen->treasureGenerator = settings.generator;
  rig.endScreen->energyDrainer = settings.drainer;
  rig.endScreen->diggingPowerLevelUpUI = power;
  rig.endScreen->delay = settings.endScreenDelay;
  rig.endScreen->treasureFountain = settings.fountain;
  rig.endScreen->endMessage = title;
  rig.endScreen->carryOverNote = &carryOver->GetNode();
  rig.endScreen->celebration = stars;
  rig.endScreen->celebrationShine = shine;
  rig.endCanvas->SetEnabled(false);  // closed from the first frame, before the screen starts
}

// Reads rig.endCanvas and rig.endScreen, so it must run after BuildEndScreen. The buttons get a
// screen canvas of their own, so disabling the end screen's canvas does not take them away.
void BuildLevelEndControls(const HudRigSettings& settings, HudRig& rig) {
  Engine::Canvas* canvas = Ui::ScreenCanvas("LevelEndCanvas", 50);
  Node* root = &canvas->GetNode();
  // Centred 130 either side of the middle and 240 wide, the two buttons leave a gap of 20 between
  // them.
  rig.continueButton = Ui::ButtonNode("ContinueButton", root, Place::At(BottomCentre, {130, 110}, {240, 76}),
                                      Ui::Palette::Go, "Continue", 34);
  auto* load = rig.continueButton->GetNode().AddComponent<Digging::LoadLevelButton>();
  load->attachedButton = rig.continueButton;
  load->sceneName = settings.nextScene;
  rig.upgradesButton = Ui::ButtonNode("UpgradesButton", root, Place::At(BottomCentre, {-130, 110}, {240, 76}),
                                      Ui::Palette::Blue, "Upgrades", 34);
  rig.endControls = root->AddComponent<LevelEndControls>();
  rig.endControls->countDownTimer = settings.timer;
  rig.endControls->diggingSpots = settings.spots;
  rig.endControls->endScreenCanvas = rig.endCanvas;
  rig.endControls->endScreen = rig.endScreen;
  rig.endControls->continueControl = &rig.continueButton->GetNode();
  rig.endControls->upgradesButton = rig.upgradesButton;
  // Both start inactive, while the controls sit on the canvas's root node, which stays active and
  // can bring them back.
  rig.continueButton->GetNode().SetActive(false);
  rig.upgradesButton->GetNode().SetActive(false);
}

}  // namespace

// Needs the canvas made by BuildHudRig. Without one it builds nothing and returns the rig in its
// default state.
HudNotesRig BuildHudNotes(const HudNotesSettings& settings) {
  HudNotesRig rig;
  if (!settings.hud) return rig;
  Node* hud = &settings.hud->GetNode();
  // One line of notes right under the island caption and above the character's head: one line
  // on a landscape screen, two on a phone held upright, where the character stands lower. The
  // notice and the hint share it; the hint waits while the notice shows.
  const Place line{{0.1f, 1}, {0.9f, 1}, {0.5f, 1}, {0, -130}, {0, 80}};

  // The line covers the middle 80 percent of the width, from 130 to 210 below the top edge.
  Node* notice = Ui::Rect("TuningNotice", hud, line);
  rig.notice = notice->AddComponent<HudNoticeUI>();
  rig.notice->text = Ui::Outlined(
      Ui::Label("NoticeText", notice, Place::Fill(), "", 24, Color::White(), Engine::TextAnchor::UpperCenter));
  // The switched node is the text's, a child, so hiding the message leaves the node with the
  // notice component active. The hint below is arranged the same way.
  rig.notice->shown = &rig.notice->text->GetNode();
  rig.notice->duration = 6.0f;
  // Shown only after the text, node and duration are set. An empty notice is skipped and the label
  // stays blank.
  if (!settings.notice.empty()) rig.notice->Show(settings.notice, settings.noticeColor);

  // Gold, so that it does not read as part of the caption.
  Node* hint = Ui::Rect("FirstPlayHint", hud, line);
  rig.hint = hint->AddComponent<FirstPlayHintUI>();
  rig.hint->text = Ui::Outlined(
      Ui::Label("HintText", hint, Place::Fill(), "", 28, Gold, Engine::TextAnchor::UpperCenter));
  rig.hint->shown = &rig.hint->text->GetNode();
  rig.hint->detector = settings.detector;
  rig.hint->digging = settings.digging;
  rig.hint->countDownTimer = settings.timer;
  // The hint watches this component to know when the shared line is free, so the notice is built
  // first.
  rig.hint->notice = rig.notice;
  rig.hint->screens = settings.screens;
  return rig;
}

// The timer, spots and other game objects are passed on as plain pointers without a check, so what
// they point to must outlive the HUD.
HudRig BuildHudRig(const HudRigSettings& settings) {
  HudRig rig;
  // The lowest of the three fixed orders: 10 here, 40 for the end screen, 50 for the level-end
  // buttons.
  rig.hud = Ui::ScreenCanvas("HudCanvas", 10);
  Node* hud = &rig.hud->GetNode();
  rig.coins = BuildCoinCounter(hud);
  BuildEnergyBar(hud);
  BuildCountdown(hud, settings.timer);
  BuildSpotCounter(hud, settings);
  rig.guide = BuildGuideButton(hud, settings);
  BuildProgressBar(settings);
  BuildOfflinePopUp(hud, settings, rig);
  BuildEndScreen(hud, settings, rig);
  BuildLevelEndControls(settings, rig);
  return rig;
}

}  // namespace Delvon::Scenes
