// Mesh renderers and lights are listed exactly while they are active and enabled.
#include <gtest/gtest.h>

#include <algorithm>

#include "VisualSceneFixture.h"
#include "engine/core/Node.h"
#include "engine/visual/Light.h"
#include "engine/visual/MeshRenderer.h"
#include "engine/visual/Water.h"

namespace {

using Engine::DirectionalLight;
using Engine::MeshRenderer;
using Engine::Node;

class RenderComponentsTest : public VisualTesting::VisualSceneFixture {};

// Looks for this very renderer, by pointer, in the list that all scenes' renderers share.
bool Listed(const MeshRenderer* r) { return MeshRenderer::ActiveRenderers().Contains(r); }

TEST_F(RenderComponentsTest, MeshRenderersAreListedWhileActiveAndEnabled) {
  Node* parent = Node::Create("Parent");
  auto* a = Node::Create("A", parent)->AddComponent<MeshRenderer>();
  auto* b = Node::Create("B", parent)->AddComponent<MeshRenderer>(Engine::PrimitiveType::Sphere);
  auto* c = Node::Create("C")->AddComponent<MeshRenderer>();
  // The exact count relies on the fixture's empty scene, which adds no renderers of its own.
  EXPECT_EQ(MeshRenderer::ActiveRenderers().Count(), 3u);

  // Switching off the parent unlists the renderers on its children, while C, which has no such
  // parent, stays.
  parent->SetActive(false);
  EXPECT_FALSE(Listed(a));
  EXPECT_FALSE(Listed(b));
  EXPECT_TRUE(Listed(c));
  parent->SetActive(true);
  // The component's own switch counts as well: an active node does not list a disabled renderer.
  a->SetEnabled(false);
  EXPECT_FALSE(Listed(a));
  EXPECT_TRUE(Listed(b));

  // Removing from the middle keeps the others listed.
  b->GetNode().Remove();
  host.Frame();
  // With A disabled and B removed, only C is left.
  EXPECT_EQ(MeshRenderer::ActiveRenderers().Count(), 1u);
  EXPECT_TRUE(Listed(c));
  a->SetEnabled(true);
  EXPECT_TRUE(Listed(a));
}

TEST_F(RenderComponentsTest, TheMainLightIsTheFirstEnabledAndFacesAlongItsNode) {
  Node* sun = Node::Create("Sun");
  // The turn of 90 degrees about X takes the forward axis +Z to (0, -1, 0), hence the expected y
  // of -1.
  sun->SetRotation(Engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));  // straight down
  auto* light = sun->AddComponent<DirectionalLight>();
  auto* second = Node::Create("Second")->AddComponent<DirectionalLight>();
  EXPECT_EQ(DirectionalLight::Main(), light);
  EXPECT_NEAR(light->Direction().y, -1.0f, 1e-5f);
  light->SetEnabled(false);  // night
  // The next enabled light takes over, and with none left the result is null, so callers must be
  // ready for a scene without a light.
  EXPECT_EQ(DirectionalLight::Main(), second);
  second->SetEnabled(false);
  EXPECT_EQ(DirectionalLight::Main(), nullptr);
}

TEST_F(RenderComponentsTest, EverythingIsUnlistedOnceTheRunEnds) {
  Node::Create("Mesh")->AddComponent<MeshRenderer>();
  Node::Create("Sun")->AddComponent<DirectionalLight>();
  Node::Create("Sea")->AddComponent<Engine::Water>();
  // The lists are reached through static functions rather than through the host, so entries left
  // after the run would reach into the next one.
  host.Quit();
  EXPECT_TRUE(MeshRenderer::ActiveRenderers().Empty());
  EXPECT_EQ(DirectionalLight::Main(), nullptr);
  EXPECT_TRUE(Engine::Water::ActiveSurfaces().Empty());
}

}  // namespace
