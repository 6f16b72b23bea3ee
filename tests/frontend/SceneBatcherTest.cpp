// The scene's mesh renderers become few batches with the right instances.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/host/HeadlessHost.h"
#include "engine/visual/Camera.h"
#include "engine/visual/MeshRenderer.h"
#include "frontend/SceneBatcher.h"

namespace {

using Engine::Color;
using Engine::MeshRenderer;
using Engine::Node;
using Engine::PrimitiveType;
using Engine::Vector3;
using Engine::Frontend::MeshBatch;
using Engine::Frontend::SceneBatcher;

// Each test gets its own started host, an empty scene and a camera. Meshes are added as nodes, and
// Collect is given only the camera: it finds the renderers by itself.
class SceneBatcherTest : public ::testing::Test {
 protected:
  SceneBatcherTest() : host({.screenWidth = 1280, .screenHeight = 720}) {}

  void SetUp() override {
    Engine::SceneManager::Register(0, "Empty", [](Engine::Scene&) {});
    // The scene is registered before the start, and nodes are created only once it has succeeded.
    // A failure here ends SetUp, and the test body is then not run, so no test sees a null camera.
    ASSERT_TRUE(host.Start());
    Node* eye = Node::Create("Camera");
    eye->SetPosition({0, 0, -10});  // looking along +Z at the origin
    camera = eye->AddComponent<Engine::Camera>();
  }

  // The position is local, so it is a world position only without a parent. The renderer is
  // returned so that a test can still change its lighting or mesh before Collect.
  MeshRenderer* Add(PrimitiveType type, Vector3 at, Color color = Color::White(), Node* parent = nullptr) {
    Node* node = Node::Create("Mesh", parent);
    node->SetLocalPosition(at);
    return node->AddComponent<MeshRenderer>(type, color);
  }

  Engine::HeadlessHost host;
  Engine::Camera* camera = nullptr;
};

TEST_F(SceneBatcherTest, OneBatchPerMeshLightingAndBlendingWithOpaqueFirst) {
  // Nine renderers go in and eight come out, in five batches: three lit cubes, a lit sphere, an
  // unlit sphere, two custom meshes and one glass cube.
  for (int i = 0; i < 3; ++i) Add(PrimitiveType::Cube, {static_cast<float>(i), 0, 0});
  Add(PrimitiveType::Sphere, {0, 1, 0});
  Add(PrimitiveType::Sphere, {0, 2, 0})->lit = false;
  Add(PrimitiveType::Cube, {0, 0, 1}, Color(1, 1, 1, 0.5f));
  Add(PrimitiveType::Cone, {0, 0, 2}, Color::Clear());  // invisible: not drawn at all
  // This mesh has the same shape as the primitive cube but is another object, and batches are told
  // apart by the object.
  auto custom = std::make_shared<Engine::Mesh>(Engine::Mesh::Create(PrimitiveType::Cube));
  for (int i = 0; i < 2; ++i) Add(PrimitiveType::Cube, {0, -1, static_cast<float>(i)})->mesh = custom;

  SceneBatcher batcher;
  batcher.Collect(camera);
  const auto& batches = batcher.Batches();
  ASSERT_EQ(batches.size(), 5u);
  int instances = 0;
  for (size_t i = 0; i < batches.size(); ++i) {
    instances += static_cast<int>(batches[i].count);
    EXPECT_EQ(batches[i].transparent, i == batches.size() - 1);
    if (i > 0) {
      // Batches are ranges of the one instance list, so each has to start where the one before
      // ends, without gap or overlap.
      EXPECT_EQ(batches[i].first, batches[i - 1].first + batches[i - 1].count);
    }
  }
  EXPECT_EQ(instances, 8);
  EXPECT_EQ(static_cast<int>(batcher.Instances().size()), instances);
  // Looks a batch up by what it holds, as the order among the opaque ones is not part of the test.
  const auto find = [&](const Engine::Mesh* mesh, bool lit) -> const MeshBatch* {
    for (const MeshBatch& b : batches)
      if (b.mesh == mesh && b.lit == lit && !b.transparent) return &b;
    return nullptr;
  };
  ASSERT_NE(find(&Engine::Mesh::Primitive(PrimitiveType::Cube), true), nullptr);
  EXPECT_EQ(find(&Engine::Mesh::Primitive(PrimitiveType::Cube), true)->count, 3u);
  ASSERT_NE(find(custom.get(), true), nullptr);
  EXPECT_EQ(find(custom.get(), true)->count, 2u);
  EXPECT_EQ(find(custom.get(), true)->owner.lock(), custom);
  EXPECT_EQ(find(&Engine::Mesh::Primitive(PrimitiveType::Sphere), false)->count, 1u);
}

TEST_F(SceneBatcherTest, InstancesCarryTheWorldTransformAndColour) {
  Node* parent = Node::Create("Parent");
  // The move, the turn and the scales all differ from the defaults, so leaving any of them out of
  // the matrix moves the point checked below.
  parent->SetPosition({1, 2, 3});
  parent->SetRotation(Engine::Quaternion::Euler(0, 90, 0));
  parent->SetLocalScale({2, 2, 2});
  MeshRenderer* child = Add(PrimitiveType::Cube, {0.5f, 0, 1}, Color(0.1f, 0.2f, 0.3f, 1.0f), parent);
  child->GetNode().SetLocalScale({1, 3, 1});

  SceneBatcher batcher;
  // Without a camera the mesh is still collected.
  batcher.Collect(nullptr);
  ASSERT_EQ(batcher.Instances().size(), 1u);
  const auto& instance = batcher.Instances()[0];
  const Vector3 local{0.3f, -0.4f, 0.5f};
  const Vector3 world = child->GetNode().TransformPoint(local);
  // The rows are a 3 x 4 matrix, row by row, with the translation in floats 3, 7 and 11. Applied
  // to a local point, it must give what the node's own transform gives.
  const float* r = instance.rows;
  EXPECT_NEAR(r[0] * local.x + r[1] * local.y + r[2] * local.z + r[3], world.x, 1e-4f);
  EXPECT_NEAR(r[4] * local.x + r[5] * local.y + r[6] * local.z + r[7], world.y, 1e-4f);
  EXPECT_NEAR(r[8] * local.x + r[9] * local.y + r[10] * local.z + r[11], world.z, 1e-4f);
  EXPECT_FLOAT_EQ(instance.color[2], 0.3f);
}

TEST_F(SceneBatcherTest, WhatTheCameraCannotSeeIsLeftOutAndGlassIsSortedFarToNear) {
  Add(PrimitiveType::Cube, {0, 0, -20});   // behind the camera
  Add(PrimitiveType::Cube, {500, 0, 0});   // far off to the side
  Add(PrimitiveType::Cube, {0, 0, 2000});  // beyond the far plane
  Add(PrimitiveType::Cube, {0, 0, 0});
  const Color glass(1, 1, 1, 0.5f);
  // The alpha marks each sphere. From the camera at z = -10 they are 11, 40 and 15 away, so far to
  // near reads 0.3, 0.2, 0.1, which is neither the order of adding nor its reverse.
  Add(PrimitiveType::Sphere, {0, 0, 1}, glass.WithAlpha(0.1f));
  Add(PrimitiveType::Sphere, {0, 0, 30}, glass.WithAlpha(0.3f));
  Add(PrimitiveType::Sphere, {0, 0, 5}, glass.WithAlpha(0.2f));

  SceneBatcher batcher;
  batcher.Collect(camera);
  ASSERT_EQ(batcher.Batches().size(), 2u);
  EXPECT_EQ(batcher.Batches()[0].count, 1u);
  const auto& instances = batcher.Instances();
  // The one visible cube is instance 0, as opaque batches come first, so the glass starts at 1.
  ASSERT_EQ(instances.size(), 4u);
  EXPECT_FLOAT_EQ(instances[1].color[3], 0.3f);
  EXPECT_FLOAT_EQ(instances[2].color[3], 0.2f);
  EXPECT_FLOAT_EQ(instances[3].color[3], 0.1f);
}

TEST_F(SceneBatcherTest, ASteadySceneReusesItsBuffers) {
  for (int i = 0; i < 100; ++i)
    Add(i % 2 ? PrimitiveType::Cube : PrimitiveType::Sphere, {0, 0, static_cast<float>(i % 10)});
  SceneBatcher batcher;
  batcher.Collect(camera);
  // The addresses are kept from the first Collect: if a later one allocated a larger or a fresh
  // buffer, they would be expected to change.
  const auto* instances = batcher.Instances().data();
  const auto* batches = batcher.Batches().data();
  for (int frame = 0; frame < 3; ++frame) batcher.Collect(camera);
  EXPECT_EQ(batcher.Instances().data(), instances);
  EXPECT_EQ(batcher.Batches().data(), batches);
  // Still 100 after four collections, so each one replaces the instances of the last and does not
  // add to them.
  EXPECT_EQ(batcher.Instances().size(), 100u);
}

}  // namespace
