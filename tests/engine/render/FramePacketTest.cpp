// The frame packet: the scene's mesh renderers become few batches with the right instances, and
// the camera, the sun and the water are there as the window needs them.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/host/HeadlessHost.h"
#include "engine/visual/Camera.h"
#include "engine/render/FramePacketBuilder.h"
#include "engine/render/WorldDrawable.h"
#include "engine/visual/Light.h"
#include "engine/visual/MeshRenderer.h"
#include "engine/visual/Water.h"

namespace {

// One camera-facing square of `size` at its node, in its colour.
class Square : public Engine::WorldDrawable {
 public:
  float size = 1.0f;
  Engine::Color color = Engine::Color::White();
  void AppendQuads(std::vector<Engine::WorldQuad>& quads, const Engine::CameraView& camera) const override {
    const Engine::Vector3 c = GetNode().Position();
    // Half the size each way along the camera's axes, so the square faces the camera however it is
    // turned.
    const Engine::Vector3 r = camera.right * (size * 0.5f), u = camera.up * (size * 0.5f);
    // Appends to the list it is given and leaves quads already there alone. The reference is good
    // only until the next append.
    Engine::WorldQuad& quad = quads.emplace_back();
    // The corners run round the edge from the lower left, so corner 2 lies diagonally across from
    // corner 0.
    quad.corners[0] = c - r - u;
    quad.corners[1] = c - r + u;
    quad.corners[2] = c + r + u;
    quad.corners[3] = c + r - u;
    quad.color = color;
  }
};

using Engine::Color;
using Engine::MeshRenderer;
using Engine::Node;
using Engine::PrimitiveType;
using Engine::Vector3;
using Engine::FramePacket;
using Engine::MeshBatch;

class FramePacketTest : public ::testing::Test {
 protected:
  FramePacketTest() : host({.screenWidth = 1280, .screenHeight = 720}) {}

  void SetUp() override {
    Engine::SceneManager::Register(0, "Empty", [](Engine::Scene&) {});
    ASSERT_TRUE(host.Start());
    Node* eye = Node::Create("Camera");
    eye->SetPosition({0, 0, -10});  // looking along +Z at the origin
    camera = eye->AddComponent<Engine::Camera>();
  }

  // The place is local to the parent, and a world position when there is none. The renderer is
  // returned so that a test can change lit or mesh before building.
  MeshRenderer* Add(PrimitiveType type, Vector3 at, Color color = Color::White(), Node* parent = nullptr) {
    Node* node = Node::Create("Mesh", parent);
    node->SetLocalPosition(at);
    return node->AddComponent<MeshRenderer>(type, color);
  }

  // Refills the fixture's one packet, so a reference kept from an earlier call shows the newest
  // build.
  const FramePacket& Build() {
    builder.Build(packet, 1280, 720, 0.0f);
    return packet;
  }

  Engine::HeadlessHost host;
  Engine::Camera* camera = nullptr;
  Engine::FramePacketBuilder builder;
  FramePacket packet;
};

TEST_F(FramePacketTest, OneBatchPerMeshLightingAndBlendingWithOpaqueFirst) {
  for (int i = 0; i < 3; ++i) Add(PrimitiveType::Cube, {static_cast<float>(i), 0, 0});
  Add(PrimitiveType::Sphere, {0, 1, 0});
  Add(PrimitiveType::Sphere, {0, 2, 0})->lit = false;
  Add(PrimitiveType::Cube, {0, 0, 1}, Color(1, 1, 1, 0.5f));
  Add(PrimitiveType::Cone, {0, 0, 2}, Color::Clear());  // invisible: not drawn at all
  // The same shape as the primitive cube but another object. It needs its own batch, because
  // batches go by the mesh's identity and not by its shape.
  auto custom = std::make_shared<Engine::Mesh>(Engine::Mesh::Create(PrimitiveType::Cube));
  for (int i = 0; i < 2; ++i) Add(PrimitiveType::Cube, {0, -1, static_cast<float>(i)})->mesh = custom;

  const auto& batches = Build().batches;
  // Lit cubes (3), a lit sphere (1), an unlit sphere (1), custom cubes (2) and a half-clear cube
  // (1): five batches with 8 instances, the clear cone adding none.
  ASSERT_EQ(batches.size(), 5u);
  int instances = 0;
  for (size_t i = 0; i < batches.size(); ++i) {
    instances += static_cast<int>(batches[i].count);
    // Blended surfaces have to come after the opaque ones that may show through them, so the one
    // transparent batch is last.
    EXPECT_EQ(batches[i].transparent, i == batches.size() - 1);
    if (i > 0) {
      // Batches are ranges of one shared instance array, each starting where the one before ends.
      EXPECT_EQ(batches[i].first, batches[i - 1].first + batches[i - 1].count);
    }
  }
  EXPECT_EQ(instances, 8);
  EXPECT_EQ(static_cast<int>(packet.instances.size()), instances);
  // Passes over blended batches: the half-clear cube has the same mesh and lighting as the three
  // opaque ones and could be found in their place.
  const auto find = [&](const Engine::Mesh* mesh, bool lit) -> const MeshBatch* {
    for (const MeshBatch& b : batches)
      if (b.mesh == mesh && b.lit == lit && !b.transparent) return &b;
    return nullptr;
  };
  ASSERT_NE(find(&Engine::Mesh::Primitive(PrimitiveType::Cube), true), nullptr);
  EXPECT_EQ(find(&Engine::Mesh::Primitive(PrimitiveType::Cube), true)->count, 3u);
  ASSERT_NE(find(custom.get(), true), nullptr);
  EXPECT_EQ(find(custom.get(), true)->count, 2u);
  // The raw mesh pointer cannot tell whether a shared mesh is still alive; lock() can, and gives
  // back the same mesh.
  EXPECT_EQ(find(custom.get(), true)->owner.lock(), custom);
  EXPECT_EQ(find(&Engine::Mesh::Primitive(PrimitiveType::Sphere), false)->count, 1u);
}

TEST_F(FramePacketTest, InstancesCarryTheWorldTransformAndColour) {
  Node* parent = Node::Create("Parent");
  parent->SetPosition({1, 2, 3});
  parent->SetRotation(Engine::Quaternion::Euler(0, 90, 0));
  parent->SetLocalScale({2, 2, 2});
  MeshRenderer* child = Add(PrimitiveType::Cube, {0.5f, 0, 1}, Color(0.1f, 0.2f, 0.3f, 1.0f), parent);
  // An uneven scale under a turned parent shows up axes or factors taken in the wrong order, which
  // an even scale would hide.
  child->GetNode().SetLocalScale({1, 3, 1});

  ASSERT_EQ(Build().instances.size(), 1u);
  const auto& instance = packet.instances[0];
  const Vector3 local{0.3f, -0.4f, 0.5f};
  const Vector3 world = child->GetNode().TransformPoint(local);
  const float* r = instance.rows;
  // The matrix is stored by rows, four numbers each, with the translation last in the row, at 3, 7
  // and 11.
  EXPECT_NEAR(r[0] * local.x + r[1] * local.y + r[2] * local.z + r[3], world.x, 1e-4f);
  EXPECT_NEAR(r[4] * local.x + r[5] * local.y + r[6] * local.z + r[7], world.y, 1e-4f);
  EXPECT_NEAR(r[8] * local.x + r[9] * local.y + r[10] * local.z + r[11], world.z, 1e-4f);
  EXPECT_FLOAT_EQ(instance.color[2], 0.3f);
}

TEST_F(FramePacketTest, WhatTheCameraCannotSeeIsLeftOutAndGlassIsSortedFarToNear) {
  Add(PrimitiveType::Cube, {0, 0, -20});   // behind the camera
  Add(PrimitiveType::Cube, {500, 0, 0});   // far off to the side
  Add(PrimitiveType::Cube, {0, 0, 2000});  // beyond the far plane
  Add(PrimitiveType::Cube, {0, 0, 0});
  const Color glass(1, 1, 1, 0.5f);
  // The alpha doubles as a label: it tells the spheres apart after sorting, and they are added out
  // of order on purpose.
  Add(PrimitiveType::Sphere, {0, 0, 1}, glass.WithAlpha(0.1f));
  Add(PrimitiveType::Sphere, {0, 0, 30}, glass.WithAlpha(0.3f));
  Add(PrimitiveType::Sphere, {0, 0, 5}, glass.WithAlpha(0.2f));

  // One opaque and one glass batch; the three unseen cubes do not leave an empty batch behind.
  ASSERT_EQ(Build().batches.size(), 2u);
  EXPECT_EQ(packet.batches[0].count, 1u);
  const auto& instances = packet.instances;
  ASSERT_EQ(instances.size(), 4u);
  // Instance 0 is the opaque cube. The glass follows from z = 30 to 5 to 1, so that nearer panes
  // blend over farther ones.
  EXPECT_FLOAT_EQ(instances[1].color[3], 0.3f);
  EXPECT_FLOAT_EQ(instances[2].color[3], 0.2f);
  EXPECT_FLOAT_EQ(instances[3].color[3], 0.1f);
}

TEST_F(FramePacketTest, ASteadySceneReusesItsBuffers) {
  for (int i = 0; i < 100; ++i)
    Add(i % 2 ? PrimitiveType::Cube : PrimitiveType::Sphere, {0, 0, static_cast<float>(i % 10)});
  Build();
  // Taken after the first build, which may allocate. A different address later would mean that a
  // steady scene still allocates.
  const auto* instances = packet.instances.data();
  const auto* batches = packet.batches.data();
  for (int frame = 0; frame < 3; ++frame) Build();
  EXPECT_EQ(packet.instances.data(), instances);
  EXPECT_EQ(packet.batches.data(), batches);
  EXPECT_EQ(packet.instances.size(), 100u);
}

TEST_F(FramePacketTest, TheCameraAndTheSunAreWhatTheWindowLightsWith) {
  camera->backgroundColor = Color(0.1f, 0.2f, 0.3f, 1);
  camera->ambientLight = Color(0.4f, 0.4f, 0.5f, 1);
  Node* sunNode = Node::Create("Sun");
  sunNode->SetRotation(Engine::Quaternion::Euler(90, 0, 0));  // shining straight down
  auto* sun = sunNode->AddComponent<Engine::DirectionalLight>();
  sun->color = Color(1, 0.5f, 0.5f, 1);
  sun->intensity = 2;
  Build();
  ASSERT_TRUE(packet.hasCamera);
  EXPECT_EQ(packet.camera.background, camera->backgroundColor);
  EXPECT_EQ(packet.camera.ambient, camera->ambientLight);
  EXPECT_EQ(packet.camera.eye, Vector3(0, 0, -10));
  // Points towards the light, opposite to the way it shines: a sun shining straight down gives +Y.
  EXPECT_NEAR(packet.sun.toLight.y, 1.0f, 1e-5f);
  // The intensity multiplies all four channels, alpha included: (1, 0.5, 0.5, 1) * 2.
  EXPECT_EQ(packet.sun.color, Color(2, 1, 1, 2));
  // The origin lands in the middle of the clip space, in front of the camera.
  const Engine::Vector4 clip = packet.camera.viewProjection * Engine::Vector4(0, 0, 0, 1);
  EXPECT_NEAR(clip.x / clip.w, 0.0f, 1e-5f);
  EXPECT_NEAR(clip.y / clip.w, 0.0f, 1e-5f);
  EXPECT_GT(clip.w, 0.0f);

  // Without a sun the light is clear; without a camera nothing of the world is drawn.
  sun->SetEnabled(false);
  // The packet is reused, so the earlier sun colour has to be overwritten and not just left in
  // place.
  EXPECT_EQ(Build().sun.color, Color::Clear());
  // Stands in full view, so the empty batch list below can only come from the missing camera.
  Add(PrimitiveType::Cube, {0, 0, 0});
  camera->SetEnabled(false);
  Build();
  EXPECT_FALSE(packet.hasCamera);
  EXPECT_TRUE(packet.batches.empty());
}

TEST_F(FramePacketTest, WaterIsPlacedWhereTheCameraLooksWithinItsSquare) {
  camera->GetNode().SetPosition({10, 20, -10});
  camera->GetNode().SetRotation(Engine::Quaternion::Euler(60, 0, 0));  // looking down and ahead
  Node* sea = Node::Create("Sea");
  sea->SetPosition({0, -1, 0});
  auto* water = sea->AddComponent<Engine::Water>();
  water->size = 100;
  water->waveSpeed = 2;
  Build();
  ASSERT_EQ(packet.water.size(), 1u);
  const Engine::WaterDraw& draw = packet.water[0];
  // Half the size to each side of the node's x and z: 0 - 50 and 0 + 50.
  EXPECT_EQ(draw.boundsMin, Engine::Vector2(-50, -50));
  EXPECT_EQ(draw.boundsMax, Engine::Vector2(50, 50));
  EXPECT_EQ(draw.height, -1.0f);
  // The camera looks at the water a little ahead of where it stands.
  EXPECT_NEAR(draw.focus.x, 10.0f, 2.0f);
  // The y here is world z. The middle of the view meets the water about 21 / tan(60) = 12 units
  // ahead, near z = 2; the check asks only that it lies ahead of the camera at -10.
  EXPECT_GT(draw.focus.y, -10.0f);
  EXPECT_GE(draw.reach, 8.0f);
  EXPECT_LE(draw.reach, Engine::WaterGridLayout::MaxReach);
  builder.Build(packet, 1280, 720, 3.0f);
  // The packet's time is already multiplied by the wave speed: 3 * 2.
  EXPECT_EQ(packet.water[0].time, 6.0f);
}

TEST_F(FramePacketTest, DrawablesAddTheirQuadsSortedFarToNear) {
  const float zs[] = {5, 40, 0, 20};  // the camera stands at z -10
  for (float z : zs) {
    Node* node = Node::Create("Square");
    node->SetPosition({0, 0, z});
    node->AddComponent<Square>()->color = Color(z / 40, 0, 0, 1);
  }
  // Sits at the origin in plain view, so the count of 4 below shows that being disabled is what
  // leaves it out.
  Node::Create("Hidden")->AddComponent<Square>()->SetEnabled(false);
  Build();
  ASSERT_EQ(packet.quads.size(), 4u);
  // Depth is the distance ahead of the camera, z + 10: 40 gives 50 and 0 gives 10.
  const float expected[] = {50, 30, 15, 10};
  for (size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(packet.quads[i].depth, expected[i]) << i;
  // A quad faces the camera: its corners span the camera's right and up.
  const Engine::WorldQuad& near = packet.quads.back();
  // The diagonal is one full size along right and up, which are world X and Y for this unturned
  // camera.
  EXPECT_EQ(near.corners[2] - near.corners[0], Vector3(1, 1, 0));
}

TEST_F(FramePacketTest, ThePointLightsNearestTheCameraAreKeptNearestFirst) {
  std::vector<Engine::PointLight*> lights;
  for (int i = 0; i < 12; ++i) {
    Node* node = Node::Create("Lamp");
    node->SetPosition({0, 0, 30.0f - static_cast<float>(i) * 2});  // the later, the nearer
    auto* light = node->AddComponent<Engine::PointLight>();
    light->color = Color(1, 0.5f, 0, 1);
    light->intensity = 2;
    // The range doubles as a label: lamp i has range i + 1.
    light->range = static_cast<float>(i + 1);
    lights.push_back(light);
  }
  // If it were counted, it would come first with range 12 and push out lamp 3.
  lights[11]->intensity = 0;  // nearest, but gives no light
  Build();
  ASSERT_EQ(packet.pointLights.size(), static_cast<size_t>(Engine::FramePacket::MaxPointLights));
  for (size_t i = 0; i < packet.pointLights.size(); ++i) {
    // The first kept is lamp 10 with range 11 and the eighth is lamp 3 with range 4; the farthest
    // lamps, 0 to 2, are dropped.
    EXPECT_EQ(packet.pointLights[i].range, static_cast<float>(11 - i)) << i;  // lamps 10, 9, ... 3
    EXPECT_EQ(packet.pointLights[i].color, Color(2, 1, 0, 2));
  }
}

}  // namespace
