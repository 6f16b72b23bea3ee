// Day and night: the random pick when a scene is created, the switches, and the lamps that
// follow the time of day across scenes.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/host/HeadlessHost.h"
#include "engine/visual/Light.h"
#include "game/lighting/DayTimeLighting.h"
#include "game/lighting/LightingRegistration.h"
#include "game/lighting/TimeSensitiveLight.h"

namespace {

using Engine::Node;

// Counts LightingChange from the moment it is created, so it sees the switch that a
// DayTimeLighting built after it makes when it is created.
class ChangeCounter : public Engine::Component {
 public:
  int changes = 0;
  void OnCreated() override {
    subscription = DayTimeLighting::LightingChange().Subscribe([this] { ++changes; });
  }
  void OnRemoved() override { subscription.Reset(); }

 private:
  Engine::Subscription subscription;
};

struct SceneSetup {
  bool lighting = true;        // a DayTimeLighting on the sun
  bool chanceForNight = false;
  bool sunEnabled = true;      // the main light's state as built
  std::vector<LightingMode> lamps;
};

struct BuiltScene {
  ChangeCounter* counter = nullptr;
  Engine::DirectionalLight* sun = nullptr;
  DayTimeLighting* lighting = nullptr;
  std::vector<Engine::PointLight*> lamps;
};

// A lamp: a point light and the component that switches it.
Engine::PointLight* AddLamp(Node& node, LightingMode mode) {
  auto* light = node.AddComponent<Engine::PointLight>();
  auto* sensitive = node.AddComponent<TimeSensitiveLight>();
  sensitive->lightingMode = mode;
  sensitive->attachedLight = light;
  return light;
}

class LightingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Delvon::RegisterLighting();
    for (int index = 0; index < 2; ++index)
      Engine::SceneManager::Register(index, index == 0 ? "Level" : "Other",
                                     [this, index](Engine::Scene&) { Build(index); });
  }

  // A new app run on scene 0, the random source seeded first when asked.
  void Start(std::optional<uint32_t> seed = std::nullopt) {
    host.reset();
    if (seed) Engine::Random::InitState(*seed);
    host.emplace();
    ASSERT_TRUE(host->Start(0));
  }

  void Load(int index) {
    Engine::SceneManager::LoadScene(index);
    host->Frame();  // the load happens at the end of the frame
  }

  SceneSetup setups[2];
  BuiltScene built;
  std::optional<Engine::HeadlessHost> host;

 private:
  void Build(int index) {
    const SceneSetup& setup = setups[index];
    built = {};
    built.counter = Node::Create("Counter")->AddComponent<ChangeCounter>();
    Node* sun = Node::Create("Sun");
    built.sun = sun->AddComponent<Engine::DirectionalLight>();
    built.sun->SetEnabled(setup.sunEnabled);
    if (setup.lighting) {
      built.lighting = sun->AddComponent<DayTimeLighting>();
      built.lighting->chanceForNight = setup.chanceForNight;
      built.lighting->attachedTransform = sun;
      built.lighting->attachedLight = built.sun;
    }
    for (LightingMode mode : setup.lamps) built.lamps.push_back(AddLamp(*Node::Create("Lamp"), mode));
  }
};

enum class Pick { Night, Day, Unchanged };

struct Draws {
  Pick pick;
  int count;  // draws taken from the random source
};

// What the two draws of a seed mean, read off the random source itself.
Draws DrawsOf(uint32_t seed) {
  Engine::Random::InitState(seed);
  if (Engine::Random::Value() > 0.5f) return {Pick::Night, 1};
  return {Engine::Random::Value() <= 0.5f ? Pick::Day : Pick::Unchanged, 2};
}

uint32_t SeedFor(Pick pick) {
  uint32_t seed = 1;
  while (DrawsOf(seed).pick != pick) ++seed;
  return seed;
}

TEST_F(LightingTest, WithTheChanceForNightASceneTurnsToNightToDayOrStaysAsItWas) {
  struct Case {
    Pick pick;
    bool night;
    bool sunEnabled;
    int changes;
  };
  // The sun is built switched off, so a switch to day shows where no switch leaves it alone.
  const Case cases[] = {
      {Pick::Night, true, false, 1},
      {Pick::Day, false, true, 1},
      {Pick::Unchanged, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.pick));
    setups[0] = {.chanceForNight = true, .sunEnabled = false, .lamps = {LightingMode::Night, LightingMode::Day}};
    const uint32_t seed = SeedFor(c.pick);
    Start(seed);
    const Engine::RandomState afterStart = Engine::Random::GetState();
    EXPECT_EQ(DayTimeLighting::IsNight, c.night);
    EXPECT_EQ(built.sun->IsEnabled(), c.sunEnabled);
    EXPECT_EQ(built.counter->changes, c.changes);
    EXPECT_EQ(DayTimeLighting::instance.TryGet(), built.lighting);
    // One draw decides night; only a scene that is not turned to night draws a second time.
    const int draws = DrawsOf(seed).count;
    Engine::Random::InitState(seed);
    for (int i = 0; i < draws; ++i) (void)Engine::Random::Value();
    EXPECT_EQ(afterStart, Engine::Random::GetState());
    host->Frame();
    EXPECT_EQ(built.lamps[0]->IsEnabled(), c.night);
    EXPECT_EQ(built.lamps[1]->IsEnabled(), !c.night);
  }
}

TEST_F(LightingTest, WithoutTheChanceForNightNoRandomIsDrawnAndNothingIsSwitched) {
  setups[0] = {.chanceForNight = false, .sunEnabled = false};
  Engine::Random::InitState(7);
  const Engine::RandomState before = Engine::Random::GetState();
  Start();
  EXPECT_EQ(Engine::Random::GetState(), before);
  EXPECT_FALSE(DayTimeLighting::IsNight);
  EXPECT_FALSE(built.sun->IsEnabled());
  EXPECT_EQ(built.counter->changes, 0);
  EXPECT_EQ(DayTimeLighting::instance.TryGet(), built.lighting);
}

TEST_F(LightingTest, MakeItDayByDayStillEnablesTheMainLightAndRaisesTheEvent) {
  setups[0] = {.sunEnabled = false};
  Start();
  ASSERT_FALSE(DayTimeLighting::IsNight);
  DayTimeLighting::MakeItDay();
  EXPECT_FALSE(DayTimeLighting::IsNight);
  EXPECT_TRUE(built.sun->IsEnabled());
  EXPECT_EQ(built.counter->changes, 1);
  DayTimeLighting::MakeItNight();
  DayTimeLighting::MakeItNight();
  EXPECT_TRUE(DayTimeLighting::IsNight);
  EXPECT_FALSE(built.sun->IsEnabled());
  EXPECT_EQ(built.counter->changes, 3);
}

TEST_F(LightingTest, ALampThatStartsAfterTheSwitchMatchesItAndFollowsTheNextOne) {
  Start();
  DayTimeLighting::MakeItNight();
  Engine::PointLight* nightLamp = nullptr;
  Engine::PointLight* dayLamp = nullptr;
  Engine::Template<Node>("Lamps", [&](Node& root) {
    nightLamp = AddLamp(*Node::Create("Night Lamp", &root), LightingMode::Night);
    dayLamp = AddLamp(*Node::Create("Day Lamp", &root), LightingMode::Day);
    return &root;
  }).Instantiate();
  host->Frame();
  EXPECT_TRUE(nightLamp->IsEnabled());
  EXPECT_FALSE(dayLamp->IsEnabled());
  DayTimeLighting::MakeItDay();
  EXPECT_FALSE(nightLamp->IsEnabled());
  EXPECT_TRUE(dayLamp->IsEnabled());
}

TEST_F(LightingTest, ALampOfAnotherModeIsLeftAlone) {
  Start();
  auto* light = Node::Create("Lamp")->AddComponent<Engine::PointLight>();
  auto* sensitive = light->GetNode().AddComponent<TimeSensitiveLight>();
  sensitive->attachedLight = light;
  sensitive->lightingMode = static_cast<LightingMode>(2);
  light->SetEnabled(false);
  host->Frame();
  DayTimeLighting::MakeItDay();
  EXPECT_FALSE(light->IsEnabled());
  light->SetEnabled(true);
  DayTimeLighting::MakeItNight();
  EXPECT_TRUE(light->IsEnabled());
}

TEST_F(LightingTest, ASceneWithoutTheChanceForNightAfterANightSceneStaysNight) {
  setups[0] = {.chanceForNight = true};
  setups[1] = {.chanceForNight = false, .sunEnabled = true, .lamps = {LightingMode::Night, LightingMode::Day}};
  Start(SeedFor(Pick::Night));
  ASSERT_TRUE(DayTimeLighting::IsNight);
  Load(1);
  host->Frame();
  EXPECT_TRUE(DayTimeLighting::IsNight);
  EXPECT_EQ(built.counter->changes, 0);
  EXPECT_TRUE(built.sun->IsEnabled());  // the new scene's main light keeps its state as built
  EXPECT_TRUE(built.lamps[0]->IsEnabled());
  EXPECT_FALSE(built.lamps[1]->IsEnabled());
  EXPECT_EQ(DayTimeLighting::instance.TryGet(), built.lighting);
}

TEST_F(LightingTest, WithNoLiveInstanceTheSwitchesSetTheFlagAndRaiseTheEventOnly) {
  setups[0] = {.lighting = true};
  setups[1] = {.lighting = false, .lamps = {LightingMode::Night}};
  Start();
  Load(1);  // the scene with the DayTimeLighting is gone
  host->Frame();
  ASSERT_TRUE(DayTimeLighting::instance.IsEmpty());
  DayTimeLighting::MakeItNight();
  EXPECT_TRUE(DayTimeLighting::IsNight);
  EXPECT_EQ(built.counter->changes, 1);
  EXPECT_TRUE(built.sun->IsEnabled());  // not the instance's light: untouched
  EXPECT_TRUE(built.lamps[0]->IsEnabled());
  DayTimeLighting::MakeItDay();
  EXPECT_EQ(built.counter->changes, 2);
  EXPECT_TRUE(built.sun->IsEnabled());
}

TEST_F(LightingTest, EveryAppStartBeginsByDayWithNoInstanceAndNoOldListeners) {
  Start();
  DayTimeLighting::MakeItNight();
  int oldListenerCalls = 0;
  Engine::Subscription old = DayTimeLighting::LightingChange().Subscribe([&] { ++oldListenerCalls; });
  setups[0] = {.lighting = false};
  Start();
  EXPECT_FALSE(DayTimeLighting::IsNight);
  EXPECT_TRUE(DayTimeLighting::instance.IsEmpty());
  DayTimeLighting::MakeItNight();
  EXPECT_EQ(oldListenerCalls, 0);
  EXPECT_FALSE(old.IsActive());
}

}  // namespace
