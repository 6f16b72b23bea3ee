/*
 * Assembles the joystick as a small tree of UI nodes and wires the component that drives it.
 * BuildJoystick makes the canvas root first, then the touch area and the base under it, then the
 * knob and the arrow under the base, so moving the base carries both along. JoystickMovement goes
 * on the root last, when the images it is handed exist. BuildEventSystem stands apart, since the
 * scene needs one however many canvases it has.
 */
#include "scenes/JoystickRig.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Node.h"
#include "input/JoystickMovement.h"
#include "scenes/UiBuild.h"

namespace Delvon::Scenes {

using Engine::Image;
using Engine::Node;
using Engine::RectTransform;
using Engine::Vector2;

namespace {

// The pivot is fixed at the centre, so anchoredPosition places the middle of the rect, not a
// corner.
RectTransform* AddRect(Node* node, Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition,
                       Vector2 sizeDelta) {
  return Ui::AddRect(node, {anchorMin, anchorMax, {0.5f, 0.5f}, anchoredPosition, sizeDelta});
}

}  // namespace

JoystickRig BuildJoystick(const JoystickSettings& settings) {
  JoystickRig rig;
  rig.canvasNode = Node::Create("JoystickCanvas");
  rig.canvasNode->AddComponent<RectTransform>();
  rig.canvas = rig.canvasNode->AddComponent<Engine::Canvas>();
  rig.canvas->scaleMode = Engine::CanvasScaleMode::ScaleWithScreenSize;
  rig.canvas->referenceResolution = settings.referenceResolution;
  rig.canvas->matchWidthOrHeight = settings.matchWidthOrHeight;
  rig.canvas->sortingOrder = settings.sortingOrder;

  // Drawn first, so it lies under the joystick; clear, so it only catches presses.
  Node* area = Node::Create("JoystickTouchArea", rig.canvasNode);
  // Zero offset and zero size delta leave the rect exactly at its anchors: with the default (0, 0)
  // to (1, 1) it covers the whole canvas.
  AddRect(area, settings.touchAreaMin, settings.touchAreaMax, {}, {});
  rig.touchArea = area->AddComponent<Image>();
  rig.touchArea->color = Engine::Color::Clear();

  // The press moves the base to ((x - pivot.x * screen width) / scale, y / scale): right for an
  // anchor at the bottom, horizontally at the pivot's share of the width.
  Node* base = Node::Create("JoystickBase", rig.canvasNode);
  AddRect(base, {0.5f, 0.0f}, {0.5f, 0.0f}, settings.restPosition,
          {settings.baseSize, settings.baseSize});
  rig.base = base->AddComponent<Image>();
  rig.base->sprite = "joystick_base";
  // The base, knob and arrow all give up raycasts, so a press on top of them still lands on the
  // touch area.
  rig.base->raycastTarget = false;

  Node* knob = Node::Create("JoystickKnob", base);
  AddRect(knob, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {settings.knobSize, settings.knobSize});
  rig.knob = knob->AddComponent<Image>();
  rig.knob->sprite = "joystick_knob";
  rig.knob->raycastTarget = false;

  Node* arrow = Node::Create("JoystickDirection", base);
  // Centred on the base and just as large, 240 units by default; created after the knob, so it is
  // drawn over it.
  rig.directionIndicator =
      AddRect(arrow, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {settings.baseSize, settings.baseSize});
  auto* arrowImage = arrow->AddComponent<Image>();
  arrowImage->sprite = "joystick_arrow";
  arrowImage->raycastTarget = false;

  rig.joystick = rig.canvasNode->AddComponent<JoystickMovement>();
  rig.joystick->joystickAreaImg = rig.base;
  rig.joystick->joystickHandleImg = rig.knob;
  rig.joystick->directionIndicator = rig.directionIndicator;
  rig.joystick->handleArea = settings.handleArea;
  rig.joystick->hideWhenHeld = settings.hideWhenHeld;
  return rig;
}

Engine::EventSystem* BuildEventSystem() {
  return Node::Create("EventSystem")->AddComponent<Engine::EventSystem>();
}

}  // namespace Delvon::Scenes
