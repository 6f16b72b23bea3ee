// The camera's sky follows the time of day: night colours while it is night, its own colours by
// day, from its first frame and after each switch.
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/host/HeadlessHost.h"
#include "engine/visual/Camera.h"
#include "game/lighting/DayTimeLighting.h"
#include "game/lighting/LightingRegistration.h"
#include "game/lighting/SkyAmbience.h"

namespace {

TEST(SkyAmbience, FollowsTheTimeOfDayFromItsStartAndAtEverySwitch) {
  Delvon::RegisterLighting();
  Engine::Camera* camera = nullptr;
  SkyAmbience* sky = nullptr;
  Engine::SceneManager::Register(0, "Level", [&](Engine::Scene&) {
    Engine::Node* node = Engine::Node::Create("Camera");
    camera = node->AddComponent<Engine::Camera>();
    sky = node->AddComponent<SkyAmbience>();
    sky->camera = camera;
    sky->dayAmbient = {0.5f, 0.5f, 0.5f, 1};
    sky->nightAmbient = {0.1f, 0.1f, 0.2f, 1};
    sky->nightBackground = {0, 0, 0.1f, 1};
  });
  Engine::HeadlessHost host;
  ASSERT_TRUE(host.Start(0));
  host.Frame();
  EXPECT_EQ(camera->ambientLight, sky->dayAmbient);
  EXPECT_EQ(camera->backgroundColor, sky->dayBackground);

  DayTimeLighting::MakeItNight();
  EXPECT_EQ(camera->ambientLight, sky->nightAmbient);
  EXPECT_EQ(camera->backgroundColor, sky->nightBackground);

  // A scene loaded by night starts dark.
  Engine::SceneManager::LoadScene(0);
  host.Frame();
  host.Frame();
  EXPECT_EQ(camera->ambientLight, sky->nightAmbient);
  DayTimeLighting::MakeItDay();
  EXPECT_EQ(camera->ambientLight, sky->dayAmbient);
  EXPECT_EQ(camera->backgroundColor, sky->dayBackground);
}

}  // namespace
