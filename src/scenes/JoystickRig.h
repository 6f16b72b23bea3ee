#pragma once
// The on-screen joystick as every scene builds it: a canvas of its own ("JoystickCanvas"), so
// that presses on other canvases' elements never reach it, carrying the JoystickMovement, a
// clear touch area that takes the presses, the base ("JoystickBase", anchored at the bottom
// centre so that a press moves it under the finger), the knob inside it and the direction arrow.
// Call it while a scene is being built. The scene also needs one event system
// (BuildEventSystem).
#include "engine/math/Vector2.h"

namespace Engine {
class Canvas;
class EventSystem;
class Image;
class Node;
class RectTransform;
}  // namespace Engine

class JoystickMovement;

namespace Delvon::Scenes {

struct JoystickSettings {
  // Canvas scaling: at the reference resolution one canvas unit is one pixel.
  Engine::Vector2 referenceResolution{1280.0f, 720.0f};
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;
  // The share of the screen whose presses reach the joystick (anchors on the canvas).
  Engine::Vector2 touchAreaMin{0.0f, 0.0f};
  Engine::Vector2 touchAreaMax{1.0f, 1.0f};
  // Where the base rests, in canvas units above the bottom centre: low, so that neither the base
  // nor the knob pushed from it covers the character (who stands above the screen's middle) or
  // the ground in front of it.
  Engine::Vector2 restPosition{0.0f, 115.0f};
  float baseSize = 240.0f;
  float knobSize = 100.0f;  // the drag, in canvas units, that gives full deflection
  float handleArea = 0.6f;
  bool hideWhenHeld = false;
};

struct JoystickRig {
  Engine::Node* canvasNode = nullptr;
  Engine::Canvas* canvas = nullptr;
  JoystickMovement* joystick = nullptr;
  Engine::Image* touchArea = nullptr;
  Engine::Image* base = nullptr;
  Engine::Image* knob = nullptr;
  Engine::RectTransform* directionIndicator = nullptr;
};

JoystickRig BuildJoystick(const JoystickSettings& settings = {});

// An "EventSystem" root that turns touches and the mouse into canvas pointer events.
Engine::EventSystem* BuildEventSystem();

}  // namespace Delvon::Scenes
