#pragma once
// A running app with an empty scene at a 1280 x 720 screen, for the visual components' tests.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/host/HeadlessHost.h"

namespace VisualTesting {

class VisualSceneFixture : public ::testing::Test {
 protected:
  VisualSceneFixture() : host({.screenWidth = 1280, .screenHeight = 720}) {}

  void SetUp() override {
    Engine::SceneManager::Register(0, "Empty", [](Engine::Scene&) {});
    ASSERT_TRUE(host.Start());
  }

  Engine::HeadlessHost host;
};

}  // namespace VisualTesting
