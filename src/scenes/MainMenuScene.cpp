/*
 * Builds the menu from code: a camera, a canvas with title and Play button, then the reward
 * calendar and the consent gate from their own rigs. The calendar is built at once but switched
 * off, and a separate AfterConsent component holds it as its target. Play is wired to the level
 * through a LoadLevelButton that is given the button and the scene name. The finished pieces
 * replace the contents of one static MenuRig, read through CurrentMenu.
 */
#include "scenes/MainMenuScene.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/TextLabel.h"
#include "engine/core/Node.h"
#include "engine/visual/Camera.h"
#include "game/digging/LoadLevelButton.h"
#include "scenes/JoystickRig.h"
#include "scenes/LevelScene.h"
#include "scenes/MenuRewardsRig.h"
#include "scenes/ServicesRig.h"
#include "sdk/rewards/RewardCalendar.h"
#include "services/privacy/AfterConsent.h"

namespace Delvon::Scenes {

using Engine::Node;
using Engine::Vector2;

namespace {

// Holds the single MenuRig, empty until the first menu is built; only the build writes to it.
MenuRig& Published() {
  static MenuRig rig;
  return rig;
}

// Gives a node a RectTransform with both anchors at one point, so the size is the one passed in
// and does not stretch with the parent.
Engine::RectTransform* Place(Node* node, Vector2 anchor, Vector2 position, Vector2 size) {
  auto* rect = node->AddComponent<Engine::RectTransform>();
  rect->SetAnchors(anchor, anchor);
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  return rect;
}

}  // namespace

void BuildMainMenuScene(Engine::Scene&) {
  Node* cameraNode = Node::Create("Main Camera");
  // Ten up and ten back, looking at the origin: a view 45 degrees downwards.
  cameraNode->SetPosition({0, 10, -10});
  cameraNode->LookAt({0, 0, 0});
  cameraNode->AddComponent<Engine::Camera>();

  Node* canvasNode = Node::Create("Menu Canvas");
  canvasNode->AddComponent<Engine::RectTransform>();
  auto* canvas = canvasNode->AddComponent<Engine::Canvas>();
  canvas->referenceResolution = {1280, 720};
  canvas->matchWidthOrHeight = 0.5f;

  Node* title = Node::Create("Title", canvasNode);
  Place(title, {0.5f, 0.5f}, {0, 150}, {900, 160});
  auto* titleText = title->AddComponent<Engine::TextLabel>();
  titleText->text = "Delvon";
  titleText->fontSize = 96;
  titleText->color = Engine::Color(1.0f, 0.85f, 0.3f, 1.0f);

  Node* play = Node::Create("Play Button", canvasNode);
  // With centred rects the button covers -115 to -5 in height and the title 70 to 230, which
  // leaves a gap of 75 between them.
  Place(play, {0.5f, 0.5f}, {0, -60}, {360, 110});
  auto* background = play->AddComponent<Engine::Image>();
  background->color = Engine::Color(0.20f, 0.55f, 0.30f, 1.0f);
  auto* button = play->AddComponent<Engine::Button>();
  Node* label = Node::Create("Label", play);
  Place(label, {0.5f, 0.5f}, {0, 0}, {360, 110});
  auto* labelText = label->AddComponent<Engine::TextLabel>();
  labelText->text = "Play";
  labelText->fontSize = 56;
  labelText->color = Engine::Color::White();
  auto* loader = play->AddComponent<Digging::LoadLevelButton>();
  loader->attachedButton = button;
  loader->sceneName = LevelSceneName;

  const MenuRewardsRig rewards = BuildMenuRewardsRig();
  // A first start asks for consent before anything else: the calendar waits behind the gate.
  const ConsentGateRig gate = BuildConsentGateRig();
  Node* calendar = &rewards.calendar->GetNode();
  // Switched off within the build, before the menu's first frame can set it up. AfterConsent goes
  // on a node of its own, because on the calendar's node it would be switched off together with
  // its target.
  calendar->SetActive(false);
  Node::Create("After Consent")->AddComponent<Services::AfterConsent>()->target = calendar;
  BuildEventSystem();
  Published() = MenuRig{.play = button,
                        .calendar = rewards.calendar,
                        .calendarCanvas = rewards.calendarCanvas,
                        .claim = rewards.claim,
                        .closeReward = rewards.closeReward,
                        .closeCalendar = rewards.closeCalendar,
                        .consentCanvas = gate.canvas,
                        .consentAccept = gate.accept};
}

// Refers to the static rig, so a later menu build changes what an earlier caller sees through it.
const MenuRig& CurrentMenu() { return Published(); }

}  // namespace Delvon::Scenes
