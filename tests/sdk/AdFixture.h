#pragma once
// A running app with a scene holding only an event system, and a fresh simulated ad network; the network and the
// background executor are put back after each test.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RealTimeWait.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Executor.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/host/HeadlessHost.h"
#include "sdk/ads/AdNetwork.h"

namespace AdTesting {

class AdFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The game's scenes carry an event system; the ad panel's close control needs one.
    Engine::SceneManager::Register(0, "Empty", [](Engine::Scene&) {
      Engine::Node::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    });
    ASSERT_TRUE(host.Start());
  }
  void TearDown() override {
    Sdk::Ads::AdNetwork::Reset();
    Engine::Executors::Install(nullptr);
  }

  Sdk::Ads::AdNetwork& Network(Sdk::Ads::AdNetworkSettings settings = {}) {
    return Sdk::Ads::AdNetwork::Install(settings);
  }

  bool RunUntil(const std::function<bool()>& done, float maxSeconds = 30.0f) {
    return host.RunUntil(done, static_cast<int>(maxSeconds / host.FrameTime()) + 1);
  }

  // For work on a real worker thread (see RealTimeWait.h).
  bool RunUntilWall(const std::function<bool()>& done) { return DelvonTesting::FramesUntil(host, done); }

  void TapAt(const Engine::Component& target) {
    const auto* rect = target.GetNode().GetComponent<Engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    const Engine::Vector2 point = rect->ScreenRect().Center();
    host.TouchDown(0, point);
    host.Frame();
    host.TouchUp(0, point);
    host.Frame();
  }

  Engine::HeadlessHost host{{.screenWidth = 1280, .screenHeight = 720}};
};

}  // namespace AdTesting
