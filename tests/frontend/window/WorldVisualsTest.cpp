// Sprites, lines and particles reach the screen: a tinted ring lying on the ground (hollow in
// the middle), a circle drawn by a line, and a puff of particles with the soft dot sprite.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "WindowTesting.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/visual/Camera.h"
#include "engine/visual/LineRenderer.h"
#include "engine/visual/ParticleSystem.h"
#include "engine/visual/SpriteRenderer.h"
#include "frontend/WindowHost.h"

namespace {

using Engine::Color;
using Engine::Node;
using Engine::Vector2;
using Engine::Vector3;
using WindowTesting::Png;
using WindowTesting::Rgb;

constexpr float RingSize = 3.0f;      // the ring sprite's band lies at about 0.88 of its half size
constexpr float CircleRadius = 2.6f;  // the line's circle, around the ring
const Vector3 PuffAt{-3.2f, 0.6f, 1.0f};

void BuildVisualsScene(Engine::Scene&) {
  Node* eye = Node::Create("Main Camera");
  eye->SetPositionAndRotation({0, 8, -6}, Engine::Quaternion::LookRotation(Vector3(0, -8, 6)));
  eye->AddComponent<Engine::Camera>()->backgroundColor = Color(0.02f, 0.02f, 0.05f, 1);

  auto* ring = Node::Create("Ring")->AddComponent<Engine::SpriteRenderer>();
  ring->size = {RingSize, RingSize};
  ring->color = Color(1.0f, 0.85f, 0.1f, 1);

  auto* circle = Node::Create("Circle")->AddComponent<Engine::LineRenderer>();
  circle->width = 0.12f;
  circle->color = Color(0.1f, 0.9f, 0.9f, 1);
  circle->SetPositionCount(41);
  for (int i = 0; i <= 40; ++i) {
    const float angle = static_cast<float>(i) / 40.0f * 6.2831853f;
    circle->SetPosition(i, {std::cos(angle) * CircleRadius, 0, std::sin(angle) * CircleRadius});
  }

  Node* puff = Node::Create("Puff");
  puff->SetPosition(PuffAt);
  auto* particles = puff->AddComponent<Engine::ParticleSystem>();
  auto& s = particles->settings;
  s.burst = 20;
  s.emissionRate = 0;
  s.startSpeed = 0;
  s.speedSpread = 0;
  s.gravity = 0;
  s.shapeRadius = 0;
  s.lifetime = 10;
  s.startSize = s.endSize = 1.2f;
  s.startColor = s.endColor = Color(1, 1, 1, 0.5f);
  particles->Play();
}

TEST(WorldVisualsTest, RingsLinesAndParticlesAreDrawnWithTheirSprites) {
  DELVON_REQUIRE_DISPLAY();
  // A folder of this process's own: other build folders may run this test at the same moment.
  const auto folder = WindowTesting::TempFolder("world-visuals-" + std::to_string(::getpid()));
  Engine::SceneManager::Register(0, "Visuals", BuildVisualsScene);
  std::optional<Vector3> band, hollow, line, puffMiddle, puffEdge;
  Engine::Subscription measure = Engine::Runtime::PhaseEvent(Engine::Phase::Render).Subscribe([&] {
    const Engine::Camera* camera = Engine::Camera::Main();
    band = camera->WorldToScreenPoint({RingSize * 0.5f * 0.88f, 0, 0});
    hollow = camera->WorldToScreenPoint({0, 0, 0});
    line = camera->WorldToScreenPoint({0, 0, -CircleRadius});
    puffMiddle = camera->WorldToScreenPoint(PuffAt);
    puffEdge = camera->WorldToScreenPoint(PuffAt + camera->GetNode().Right() * 0.55f);
  });
  Engine::Frontend::WindowHostOptions options;
  options.dataFolder = folder / "data";
  options.assets = std::filesystem::path(DELVON_SOURCE_ASSETS);
  options.screenshot = folder / "visuals.png";
  options.frames = 2;
  Engine::Frontend::WindowHost host(options);
  ASSERT_EQ(host.Run(0), 0);
  measure.Reset();

  Png png(folder / "visuals.png");
  ASSERT_TRUE(png.Loaded());
  ASSERT_TRUE(band && hollow && line && puffMiddle && puffEdge);
  const auto at = [&](Vector3 p) { return png.AtScreen(Vector2(p.x, p.y)); };
  const Rgb ring = at(*band), middle = at(*hollow), cyan = at(*line);
  EXPECT_GT(ring.r, 200);  // the ring's band, tinted yellow
  EXPECT_GT(ring.g, 160);
  EXPECT_LT(ring.b, 80);
  EXPECT_LT(middle.Brightness(), 60);  // the sprite's hollow middle shows the background
  EXPECT_GT(cyan.g, 180);
  EXPECT_GT(cyan.b, 180);
  EXPECT_LT(cyan.r, 80);
  // Twenty half-transparent soft dots on one spot: white in the middle, fading at the edge.
  const Rgb puffCentre = at(*puffMiddle), puffRim = at(*puffEdge);
  EXPECT_GT(puffCentre.Brightness(), 3 * 230);
  EXPECT_LT(puffRim.Brightness(), puffCentre.Brightness() - 150);
  std::filesystem::remove_all(folder);
}

}  // namespace
