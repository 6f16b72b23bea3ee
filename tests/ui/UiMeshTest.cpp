// A model drawn among the UI elements and an invisible touch area.
#include <gtest/gtest.h>

#include <memory>

#include "engine/canvas/CanvasFixture.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/UiDrawList.h"
#include "engine/platform/Input.h"
#include "engine/visual/MeshFilter.h"
#include "ui/SelectionArea.h"
#include "ui/UIMeshRenderer.h"

namespace {

using Corvane::UI::UIMeshRenderer;
using Engine::Mesh;
using Engine::Node;
using Engine::Vector3;

// A unit cube of 8 shared corners and 12 outward-facing triangles, and a second sub-mesh with
// one more triangle.
std::shared_ptr<Mesh> CubeWithTwoParts() {
  // The eight corners are shared by the faces, so each corner has one normal, pointing from the
  // centre through it, and not one normal per face. The tests compare vertex order, index order
  // and triangle counts against this mesh, so a change to any of them changes their expected
  // numbers.
  auto mesh = std::make_shared<Mesh>();
  for (int i = 0; i < 8; ++i) {
    // The three low bits of i pick the signs of x, y and z: corner 5 is binary 101, which gives
    // (0.5, -0.5, 0.5).
    const Vector3 p((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
    mesh->vertices.push_back(p);
    mesh->normals.push_back(p.Normalized());
  }
  // Faces as corner quads (a, b, c, d) counter-clockwise seen from outside.
  const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (const auto& f : faces) {
    // Each quad is split along its a-c diagonal, keeping its winding: the first face becomes 0, 2,
    // 3 and 0, 3, 1. Six faces of six indices make the 36 of the first sub-mesh.
    mesh->triangles.insert(mesh->triangles.end(), {f[0], f[1], f[2], f[0], f[2], f[3]});
  }
  mesh->triangles.insert(mesh->triangles.end(), {0, 1, 2});
  // Each pair is a start and a count in the index list: 0 to 35 is the cube, 36 to 38 the extra
  // triangle.
  mesh->subMeshes = {{0, 36}, {36, 3}};
  return mesh;
}

class UiMeshTest : public CanvasTesting::CanvasFixture {
 protected:
  void SetUp() override {
    CanvasFixture::SetUp();
    canvas = MakeCanvas("Canvas");
    icon = Node::Create("Coin", &canvas->GetNode());
    CanvasTesting::AddRect(icon, {});
    // The filter is left without a mesh, which the empty case relies on. A test that assigns one
    // then calls SetVerticesDirty() before it reads the geometry.
    filter = icon->AddComponent<Engine::MeshFilter>();
    renderer = icon->AddComponent<UIMeshRenderer>();
    renderer->meshFilter = filter;
  }

  Engine::Canvas* canvas = nullptr;
  Node* icon = nullptr;
  Engine::MeshFilter* filter = nullptr;
  UIMeshRenderer* renderer = nullptr;
};

// Corners at 0.5 become 50 canvas units, so the cube runs from -50 to 50 on each axis. Normals are
// copied unscaled, and the count of 8 shows that shared corners stay shared and are not repeated
// for each triangle.
TEST_F(UiMeshTest, AUnitCubeFillsEightVerticesSpanningAHundredUnitsAndOnlyItsFirstSubMesh) {
  const std::shared_ptr<Mesh> cube = CubeWithTwoParts();
  filter->sharedMesh = cube;
  renderer->SetVerticesDirty();
  const Engine::UiVertexBuffer& geometry = renderer->Geometry();
  ASSERT_EQ(geometry.CurrentVertCount(), 8);
  EXPECT_EQ(geometry.CurrentIndexCount(), 36) << "12 triangles: the second sub-mesh is left out";
  for (int i = 0; i < 8; ++i) {
    const Engine::UiMeshVertex& v = geometry.Vertices()[static_cast<size_t>(i)];
    EXPECT_EQ(v.position, cube->vertices[static_cast<size_t>(i)] * 100.0f) << i;
    EXPECT_EQ(v.normal, cube->normals[static_cast<size_t>(i)]);
    EXPECT_EQ(v.color, Engine::Color32::White());
    EXPECT_EQ(v.tangent, Engine::Vector4(1, 0, 0, -1));
    EXPECT_EQ(v.uv0, Engine::Vector2(0, 0));
  }
  // Same indices and winding as the mesh.
  EXPECT_EQ(geometry.Indices(), std::vector<int>(cube->triangles.begin(), cube->triangles.begin() + 36));
}

TEST_F(UiMeshTest, NoMeshAddsNothingAndARefillReusesItsBuffers) {
  EXPECT_EQ(renderer->Geometry().CurrentVertCount(), 0) << "no mesh: nothing";
  filter->sharedMesh = CubeWithTwoParts();
  renderer->SetVerticesDirty();
  // Taken after the first fill and compared after the second, so an equal address means that the
  // index storage was kept and not allocated anew.
  const int* firstIndices = renderer->Geometry().Indices().data();
  renderer->SetVerticesDirty();
  EXPECT_EQ(renderer->Geometry().CurrentIndexCount(), 36) << "a refill replaces, it does not append";
  EXPECT_EQ(renderer->Geometry().Indices().data(), firstIndices) << "the buffer kept its memory";
}

TEST_F(UiMeshTest, ATurnedCubeShowsOnlyTheFacesTowardTheViewer) {
  const std::shared_ptr<Mesh> cube = CubeWithTwoParts();
  filter->sharedMesh = cube;
  renderer->SetVerticesDirty();
  const Engine::Quaternion turn = Engine::Quaternion::Euler(25, 35, 0);
  // The turn is on the node, not in the mesh, so which faces point at the viewer has to be worked
  // out after the node's rotation is applied.
  icon->SetLocalRotation(turn);
  Engine::UiDrawList list;
  list.Clear(1200);
  canvas->AppendTo(list);
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].kind, Engine::UiCommandKind::Mesh);
  // Seen at a slant three faces show: six triangles.
  EXPECT_EQ(list.commands[0].indexCount, 18u);
  // The viewer looks along +z: the faces kept are the ones turned toward -z.
  for (uint32_t i = 0; i < list.commands[0].indexCount; i += 3) {
    // Indices in the list count from the start of the whole list. Taking off the command's first
    // vertex gives the corner's number in the cube, which works because the renderer keeps the
    // mesh's vertex order.
    const auto corner = [&](uint32_t k) {
      return cube->vertices[list.indices[list.commands[0].firstIndex + i + k] - list.commands[0].firstVertex];
    };
    // The winding makes this cross product point out of the cube: corners 0, 2, 3 give (0, 1, 0) x
    // (1, 1, 0) = (0, 0, -1). It is taken on the unturned corners and then rotated, which gives
    // the same direction as turning the corners first.
    const Vector3 outward = Vector3::Cross(corner(1) - corner(0), corner(2) - corner(0));
    EXPECT_LT((turn * outward).z, 0.0f) << "triangle " << i / 3;
  }
  // The 100-unit cube is 200 pixels across on this screen, turned: wider than 200 on screen.
  float minX = 1e9f, maxX = -1e9f;
  for (uint32_t i = 0; i < list.commands[0].vertexCount; ++i) {
    minX = std::min(minX, list.vertices[list.commands[0].firstVertex + i].position.x);
    maxX = std::max(maxX, list.vertices[list.commands[0].firstVertex + i].position.x);
  }
  EXPECT_GT(maxX - minX, 200.0f);
  // A cube is at most its space diagonal wide, about 1.732 times its side, so 1.75 bounds the
  // width at any rotation: roughly 346 pixels against a limit of 350.
  EXPECT_LT(maxX - minX, 200.0f * 1.75f);
}

TEST_F(UiMeshTest, ASelectionAreaDrawsNothingButTakesThePointer) {
  Node* area = Node::Create("Area", &canvas->GetNode());
  CanvasTesting::AddRect(area, {.position = {200, 0}, .size = {100, 100}});
  // The button's node has no image, so the selection area is what the raycast can hit for it.
  auto* selection = area->AddComponent<SelectionArea>();
  auto* button = area->AddComponent<Engine::Button>();
  int clicks = 0;
  auto click = button->onClick.Subscribe([&] { ++clicks; });
  Node::Create("EventSystem")->AddComponent<Engine::EventSystem>();

  EXPECT_EQ(selection->Geometry().CurrentVertCount(), 0);
  Engine::UiDrawList list;
  list.Clear(1200);
  // With the coin hidden, any command in the list could come from the area alone.
  icon->SetActive(false);
  canvas->AppendTo(list);
  EXPECT_TRUE(list.commands.empty());

  // Canvas (200, 0) from the centre is pixel (1200, 600).
  EXPECT_EQ(Engine::Canvas::RaycastAll({1200, 600}), selection);
  Engine::Input::QueueMouseMove({1200, 600});
  // Press and release are queued in separate frames, so that the event system sees the button go
  // down over the area before it comes up there.
  Engine::Input::QueueMouseButton(0, true);
  host.Frame();
  Engine::Input::QueueMouseButton(0, false);
  host.Frame();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
