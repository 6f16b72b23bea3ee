// Particle systems: play, stop and fade, the cap on live particles, cycles and bursts, world
// space, game time, their own random stream, and steady emission without allocation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "CountingAllocator.h"
#include "VisualSceneFixture.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Systems.h"
#include "engine/core/Time.h"
#include "engine/visual/ParticleSystem.h"

namespace {

using Engine::CameraView;
using Engine::Color;
using Engine::Node;
using Engine::ParticleSystem;
using Engine::Vector3;
using Engine::WorldQuad;

// Frames of 1/60 s; settings chosen so counts are easy to follow.
class ParticleSystemTest : public VisualTesting::VisualSceneFixture {
 protected:
  ParticleSystem* Make(Vector3 at = {}) {
    Node* node = Node::Create("Dust");
    node->SetPosition(at);
    ParticleSystem* system = node->AddComponent<ParticleSystem>();
    system->settings.emissionRate = 60;  // one a frame
    system->settings.lifetime = 0.49f;   // gone in its 30th frame
    system->settings.maxParticles = 100;
    return system;
  }

  std::vector<WorldQuad> Quads(const ParticleSystem& system) {
    std::vector<WorldQuad> quads;
    system.AppendQuads(quads, CameraView{});
    return quads;
  }
};

TEST_F(ParticleSystemTest, PlayBurstsAndEmitsStopLetsTheLiveOnesFadeOut) {
  ParticleSystem* dust = Make();
  dust->settings.burst = 5;
  host.Frames(3);
  EXPECT_FALSE(dust->IsPlaying());
  EXPECT_EQ(dust->ParticleCount(), 0u);

  dust->Play();
  EXPECT_TRUE(dust->IsPlaying());
  EXPECT_EQ(dust->ParticleCount(), 5u);  // the burst, at once
  host.Frames(10);
  EXPECT_EQ(dust->ParticleCount(), 15u);

  dust->Stop();
  EXPECT_FALSE(dust->IsPlaying());
  std::vector<float> alphas;
  for (const WorldQuad& q : Quads(*dust)) alphas.push_back(q.color.a);
  ASSERT_EQ(alphas.size(), 15u);
  host.Frames(5);
  EXPECT_EQ(dust->ParticleCount(), 15u);  // no new ones, none gone yet
  float before = 0, after = 0;
  for (float a : alphas) before += a;
  for (const WorldQuad& q : Quads(*dust)) after += q.color.a;
  EXPECT_LT(after, before);  // fading toward the end colour
  host.Frames(30);
  EXPECT_EQ(dust->ParticleCount(), 0u);  // all gone within their lifetime
  EXPECT_TRUE(Quads(*dust).empty());
}

TEST_F(ParticleSystemTest, ParticlesAgeFromTheStartToTheEndSizeAndColour) {
  ParticleSystem* dust = Make();
  auto& s = dust->settings;
  s.emissionRate = 0;
  s.burst = 1;
  s.lifetime = 1.0f;
  s.startSize = 1.0f;
  s.endSize = 0.0f;
  s.startColor = Color(1, 0, 0, 1);
  s.endColor = Color(0, 0, 1, 0);
  s.sprite = "spark";
  dust->Play();
  auto quads = Quads(*dust);
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].color, Color(1, 0, 0, 1));
  EXPECT_NEAR((quads[0].corners[2] - quads[0].corners[0]).Magnitude(), std::sqrt(2.0f), 1e-5f);
  EXPECT_EQ(quads[0].sprite, "spark");

  host.Frames(15);  // a quarter of its life
  quads = Quads(*dust);
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_NEAR(quads[0].color.r, 0.75f, 1e-4f);
  EXPECT_NEAR(quads[0].color.b, 0.25f, 1e-4f);
  EXPECT_NEAR(quads[0].color.a, 0.75f, 1e-4f);
  EXPECT_NEAR((quads[0].corners[2] - quads[0].corners[0]).Magnitude(), 0.75f * std::sqrt(2.0f), 1e-4f);
  // A billboard: its edges run along the camera's right and up axes.
  EXPECT_NEAR((quads[0].corners[3] - quads[0].corners[0]).Normalized().x, 1.0f, 1e-5f);
  EXPECT_NEAR((quads[0].corners[1] - quads[0].corners[0]).Normalized().y, 1.0f, 1e-5f);
}

TEST_F(ParticleSystemTest, LiveParticlesNeverExceedTheMaximum) {
  ParticleSystem* dust = Make();
  dust->settings.maxParticles = 12;
  dust->settings.emissionRate = 6000;
  dust->settings.burst = 50;
  dust->Play();
  EXPECT_EQ(dust->ParticleCount(), 12u);
  for (int i = 0; i < 40; ++i) {
    host.Frame();
    EXPECT_LE(dust->ParticleCount(), 12u);
  }
  EXPECT_EQ(dust->ParticleCount(), 12u);
  dust->Clear();
  EXPECT_EQ(dust->ParticleCount(), 0u);
  EXPECT_TRUE(dust->IsPlaying());  // clearing does not stop the emission
}

TEST_F(ParticleSystemTest, ALoopingSystemBurstsEveryCycleAndAOneShotStopsAfterItsDuration) {
  struct Case {
    bool looping;
    float duration;
    bool playingAfter;
    size_t countAfter;  // 46 frames after Play
  };
  const Case cases[] = {
      // Bursts of 4 at frames 0, 15, 30 and 45; the last two bursts and 30 emitted are alive.
      {true, 0.25f, true, 4 + 4 + 30},
      // One cycle of 15 frames: the burst and 15 emitted, all gone 30 frames later.
      {false, 0.25f, false, 0},
      // No cycle at all: only the burst, which is gone too.
      {false, 0.0f, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "looping " << c.looping << " duration " << c.duration);
    ParticleSystem* dust = Make();
    dust->settings.burst = 4;
    dust->settings.looping = c.looping;
    dust->settings.duration = c.duration;
    dust->Play();
    host.Frames(46);
    EXPECT_EQ(dust->IsPlaying(), c.playingAfter);
    EXPECT_EQ(dust->ParticleCount(), c.countAfter);
    dust->GetNode().Remove();
    host.Frame();
  }
}

TEST_F(ParticleSystemTest, ParticlesStayInTheWorldWhenTheEmitterMoves) {
  ParticleSystem* dust = Make({10, 0, 0});
  auto& s = dust->settings;
  s.emissionRate = 0;
  s.burst = 1;
  s.startSpeed = 0;
  s.speedSpread = 0;
  s.gravity = 0;
  s.shapeRadius = 0;
  dust->Play();
  dust->GetNode().SetPosition({-10, 0, 0});
  host.Frames(3);
  auto quads = Quads(*dust);
  ASSERT_EQ(quads.size(), 1u);
  const Vector3 centre = (quads[0].corners[0] + quads[0].corners[2]) * 0.5f;
  EXPECT_NEAR(centre.x, 10.0f, 1e-5f);
  dust->Play();  // born where the emitter is now
  quads = Quads(*dust);
  ASSERT_EQ(quads.size(), 2u);
}

TEST_F(ParticleSystemTest, BornOnTheDiscAndFlyingUpwardPulledByGravity) {
  ParticleSystem* dust = Make({0, 5, 0});
  auto& s = dust->settings;
  s.emissionRate = 0;
  s.burst = 100;
  s.shapeRadius = 0.5f;
  s.startSpeed = 2;
  s.speedSpread = 0;
  s.gravity = 0;
  s.lifetime = 10;
  dust->Play();
  host.Frames(30);  // half a second at 2 units a second
  for (const WorldQuad& q : Quads(*dust)) {
    const Vector3 p = (q.corners[0] + q.corners[2]) * 0.5f;
    EXPECT_GE(p.y, 5.0f - 1e-4f);
    EXPECT_LE(Vector3(p.x, 0, p.z).Magnitude(), 0.5f + 1.0f + 1e-4f);
    EXPECT_LE((p - Vector3(0, 5, 0)).Magnitude(), 0.5f + 1.0f + 1e-4f);
  }
  // With gravity the same puff falls below its start.
  s.gravity = 40;
  host.Frames(30);
  float lowest = 5;
  for (const WorldQuad& q : Quads(*dust)) lowest = std::min(lowest, (q.corners[0] + q.corners[2]).y * 0.5f);
  EXPECT_LT(lowest, 1.0f);
}

TEST_F(ParticleSystemTest, AFrozenGameFreezesTheParticles) {
  ParticleSystem* dust = Make();
  dust->Play();
  host.Frames(5);
  const auto before = Quads(*dust);
  Engine::Time::SetTimeScale(0);
  host.Frames(60);
  const auto after = Quads(*dust);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].corners[0], before[i].corners[0]);
  Engine::Time::SetTimeScale(1);
  host.Frames(60);
  EXPECT_EQ(dust->ParticleCount(), 30u);  // steady: one born and one gone a frame
}

TEST_F(ParticleSystemTest, DisablingRemovesTheLiveParticlesAndEmissionGoesOnAfter) {
  ParticleSystem* dust = Make();
  dust->Play();
  host.Frames(10);
  dust->GetNode().SetActive(false);
  EXPECT_EQ(dust->ParticleCount(), 0u);
  host.Frames(10);
  EXPECT_EQ(dust->ParticleCount(), 0u);  // not stepped while inactive
  dust->GetNode().SetActive(true);
  host.Frames(10);
  EXPECT_EQ(dust->ParticleCount(), 10u);
}

TEST_F(ParticleSystemTest, ParticlesRepeatWithTheSeedAndLeaveTheGamesRandomDrawsAlone) {
  const auto run = [&](std::uint32_t seed) {
    Engine::Random::InitState(seed);
    ParticleSystem* dust = Make();
    dust->Play();
    const Engine::RandomState game = Engine::Random::GetState();
    host.Frames(20);
    EXPECT_EQ(Engine::Random::GetState(), game);  // the particles draw from their own stream
    std::vector<Vector3> corners;
    for (const WorldQuad& q : Quads(*dust)) corners.push_back(q.corners[0]);
    dust->GetNode().Remove();
    host.Frame();
    return corners;
  };
  const auto first = run(7);
  EXPECT_EQ(first.size(), 20u);
  EXPECT_EQ(run(7), first);
  EXPECT_NE(run(8), first);
}

TEST_F(ParticleSystemTest, EmissionAllocatesNothingOnceItPlays) {
  ParticleSystem* dust = Make();
  dust->settings.maxParticles = 64;
  std::vector<WorldQuad> quads;
  quads.reserve(64);
  dust->Play();  // the particles' room is taken here, for the maximum
  const long long before = DelvonTesting::Allocations();
  for (int i = 0; i < 600; ++i) {
    Engine::Systems::StepParticles(1.0f / 60.0f);
    quads.clear();
    dust->AppendQuads(quads, CameraView{});
  }
  EXPECT_EQ(DelvonTesting::Allocations() - before, 0);
  EXPECT_EQ(dust->ParticleCount(), 30u);
  EXPECT_EQ(quads.size(), 30u);
}

}  // namespace
