#pragma once
// A running app with an empty scene, and helpers that build canvas nodes in it.
#include <gtest/gtest.h>

#include <string>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/host/HeadlessHost.h"

namespace CanvasTesting {

struct Layout {
  Engine::Vector2 anchorMin{0.5f, 0.5f};
  Engine::Vector2 anchorMax{0.5f, 0.5f};
  Engine::Vector2 pivot{0.5f, 0.5f};
  Engine::Vector2 position{};
  Engine::Vector2 size{100.0f, 100.0f};
};

inline Engine::RectTransform* AddRect(Engine::Node* node, const Layout& layout) {
  auto* rect = node->AddComponent<Engine::RectTransform>();
  rect->anchorMin = layout.anchorMin;
  rect->anchorMax = layout.anchorMax;
  rect->pivot = layout.pivot;
  rect->anchoredPosition = layout.position;
  rect->sizeDelta = layout.size;
  return rect;
}

class CanvasFixture : public ::testing::Test {
 protected:
  explicit CanvasFixture(int width = 1600, int height = 1200)
      : host({.screenWidth = width, .screenHeight = height}) {}

  void SetUp() override {
    Engine::SceneManager::Register(0, "Empty", [](Engine::Scene&) {});
    ASSERT_TRUE(host.Start());
  }

  // A canvas over the whole screen with an 800 x 600 reference resolution.
  Engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    Engine::Node* node = Engine::Node::Create(name);
    node->AddComponent<Engine::RectTransform>();
    auto* canvas = node->AddComponent<Engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
  }

  // A node with a rectangle and an image under `parent`.
  Engine::Image* MakeImage(const std::string& name, Engine::Node* parent, const Layout& layout) {
    Engine::Node* node = Engine::Node::Create(name, parent);
    AddRect(node, layout);
    return node->AddComponent<Engine::Image>();
  }

  Engine::HeadlessHost host;
};

}  // namespace CanvasTesting
