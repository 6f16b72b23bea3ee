#pragma once
// The small digging level of DiggingLevelFixture with an event system, and builders for the
// canvas pieces the screens are made of. Pieces built inside Build() are created together when
// it ends, after every setting field is assigned, as a scene build or a template copy would.
// The screen is 1280 x 720, so the canvas's scale factor is 1.6: tests tap at the centre of a
// button's rectangle on screen rather than at canvas units.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/TextLabel.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/io/WallClock.h"
#include "engine/math/Vector2.h"
#include "game/digging/DiggingLevelFixture.h"

namespace UiTesting {

inline Engine::RectTransform* AddRect(Engine::Node& node, Engine::Vector2 position, Engine::Vector2 size) {
  auto* rect = node.AddComponent<Engine::RectTransform>();
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  return rect;
}

class ScreensTest : public Delvon::Testing::DiggingLevelTest {
 protected:
  // Starts the level (no frame has run yet, so nothing has started) with an event system.
  void StartScreens(const Delvon::Testing::LevelSetup& level) {
    StartLevel(level);
    Engine::Node::Create("EventSystem")->AddComponent<Engine::EventSystem>();
  }

  // Runs `build` inside one build batch.
  static void Build(const std::function<void()>& build) {
    Engine::World::BeginBuild();
    build();
    Engine::World::EndBuild();
  }

  // A canvas on a node of its own: over the whole screen as a root, or inside `parent`'s
  // rectangle (a canvas of its own within another).
  static Engine::Canvas* AddCanvas(const std::string& name, Engine::Node* parent = nullptr) {
    Engine::Node* node = Engine::Node::Create(name, parent);
    AddRect(*node, {}, {600, 400});
    return node->AddComponent<Engine::Canvas>();
  }

  static Engine::Node* AddPanel(const std::string& name, Engine::Node& parent) {
    Engine::Node* node = Engine::Node::Create(name, &parent);
    AddRect(*node, {}, {600, 400});
    return node;
  }

  static Engine::TextLabel* AddLabel(const std::string& name, Engine::Node& parent,
                                     Engine::Vector2 position = {}, Engine::Vector2 size = {200, 40}) {
    Engine::Node* node = Engine::Node::Create(name, &parent);
    AddRect(*node, position, size);
    return node->AddComponent<Engine::TextLabel>();
  }

  // A button hit through an image on its node.
  static Engine::Button* AddButton(const std::string& name, Engine::Node& parent, Engine::Vector2 position,
                                   Engine::Vector2 size = {100, 50}) {
    Engine::Node* node = Engine::Node::Create(name, &parent);
    AddRect(*node, position, size);
    node->AddComponent<Engine::Image>();
    return node->AddComponent<Engine::Button>();
  }

  // A finger down and up at a screen point, over two frames (the click is in the second).
  void TapAt(Engine::Vector2 point) {
    host->TouchDown(0, point);
    Frames(1);
    host->TouchUp(0, point);
    Frames(1);
  }

  // Taps the centre of the component's rectangle as it is on screen now.
  void Tap(const Engine::Component& target) {
    const Engine::RectTransform* rect = target.GetNode().GetComponent<Engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    TapAt(rect->ScreenRect().Center());
  }

  void AdvanceClockHours(double hours) {
    clock += static_cast<std::int64_t>(hours * 3600.0 * Engine::WallClock::TicksPerSecond);
  }
};

}  // namespace UiTesting
