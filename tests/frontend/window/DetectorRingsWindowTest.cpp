// The detector's rings as the level builds them stand out from the ground they lie on: lit
// (found or counting) on sunlit grass, on sunlit sand and on grass by night, each ring shows
// pixels at a contrast of at least 3 to 1 against the bare ground beside it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "WindowTesting.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/visual/Camera.h"
#include "engine/visual/Light.h"
#include "engine/visual/MeshRenderer.h"
#include "engine/visual/Models.h"
#include "engine/visual/SpriteRenderer.h"
#include "frontend/WindowHost.h"
#include "game/lighting/SkyAmbience.h"
#include "scenes/CharacterRig.h"
#include "scenes/DetectorVisualsRig.h"

namespace {

using Engine::Color;
using Engine::Node;
using Engine::Vector2;
using Engine::Vector3;
using WindowTesting::Png;
using WindowTesting::Rgb;

struct Ground {
  const char* name;
  Color color;
  bool night;
};

float Linear(int channel) {
  const float c = static_cast<float>(channel) / 255.0f;
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float Luminance(Rgb p) { return 0.2126f * Linear(p.r) + 0.7152f * Linear(p.g) + 0.0722f * Linear(p.b); }
float Contrast(Rgb a, Rgb b) {
  const float x = Luminance(a), y = Luminance(b);
  return (std::max(x, y) + 0.05f) / (std::min(x, y) + 0.05f);
}

// The rings at the character's feet on a stretch of ground, under the level's sun by day and
// under the night's sky without it, seen through the character's camera.
struct RingScene {
  Ground ground;
  Color ringColor;
  Delvon::Scenes::DetectorVisualsRig rings;

  void Build() {
    Node* plane = Node::Create("Ground");
    plane->SetLocalScale({4, 1, 4});
    plane->AddComponent<Engine::MeshRenderer>(Engine::PrimitiveType::Plane, ground.color);
    Node* sun = Node::Create("Sun");
    sun->SetRotation(Engine::Quaternion::Euler(50, -30, 0));  // as the island's
    sun->AddComponent<Engine::DirectionalLight>()->SetEnabled(!ground.night);
    const Delvon::Scenes::CharacterRig character = Delvon::Scenes::BuildCharacterRig({});
    if (ground.night) {
      auto* camera = character.camera->GetComponent<Engine::Camera>();
      const SkyAmbience sky;
      camera->backgroundColor = sky.nightBackground;
      camera->ambientLight = sky.nightAmbient;
    }
    rings = Delvon::Scenes::BuildDetectorVisualsRig({.character = &character});
    for (Engine::SpriteRenderer* ring : rings.rings) ring->color = ringColor;
  }
};

class DetectorRingsWindowTest : public ::testing::Test {};

TEST_F(DetectorRingsWindowTest, LitRingsShowOnSunlitGrassAndSandAndByNight) {
  DELVON_REQUIRE_DISPLAY();
  const Engine::IslandTileStyle island;
  const Delvon::Scenes::DetectorVisualsRigSettings look;
  const auto folder = WindowTesting::TempFolder("detector-rings-" + std::to_string(::getpid()));
  for (const Ground& ground : {Ground{"sunlit grass", island.grass, false}, Ground{"sunlit sand", island.sand, false},
                               Ground{"grass by night", island.grass, true}}) {
    for (const auto& [state, color] : {std::pair{"found", look.foundColor}, std::pair{"counting", look.activeColor}}) {
      SCOPED_TRACE(std::string(state) + " rings on " + ground.name);
      RingScene scene{ground, color, {}};
      Engine::SceneManager::Register(0, "Rings", [&scene](Engine::Scene&) { scene.Build(); });
      // Across each ring's band along the ground, and the bare ground well outside the rings.
      std::vector<std::vector<Vector3>> across(look.ringDiameters.size());
      std::optional<Vector3> bare;
      Engine::Subscription measure = Engine::Runtime::PhaseEvent(Engine::Phase::Render).Subscribe([&] {
        const Engine::Camera* camera = Engine::Camera::Main();
        for (size_t r = 0; r < look.ringDiameters.size(); ++r) {
          across[r].clear();
          const float half = look.ringDiameters[r] * 0.5f;
          for (float x = half * 0.7f; x <= half * 1.1f; x += 0.005f)
            across[r].push_back(camera->WorldToScreenPoint({-x, 0.06f, 0}));
        }
        bare = camera->WorldToScreenPoint({-2.3f, 0, 0});
      });
      Engine::Frontend::WindowHostOptions options;
      options.dataFolder = folder / "data";
      options.assets = std::filesystem::path(DELVON_SOURCE_ASSETS);
      options.screenshot = folder / "rings.png";
      options.frames = 2;
      Engine::Frontend::WindowHost host(options);
      ASSERT_EQ(host.Run(0), 0);
      measure.Reset();

      const Png png(folder / "rings.png");
      ASSERT_TRUE(png.Loaded());
      ASSERT_TRUE(bare.has_value());
      const Rgb groundPixel = png.AtScreen(Vector2(bare->x, bare->y));
      for (size_t r = 0; r < across.size(); ++r) {
        float best = 0;
        for (const Vector3& p : across[r]) best = std::max(best, Contrast(png.AtScreen(Vector2(p.x, p.y)), groundPixel));
        EXPECT_GE(best, 3.0f) << "ring " << r << " against ground " << groundPixel.r << " " << groundPixel.g << " "
                              << groundPixel.b;
      }
    }
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
