// Composed models: tiles keep their water sides where the island generator's rotations expect
// them, and the character stands on its feet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "VisualSceneFixture.h"
#include "engine/core/Node.h"
#include "engine/visual/MeshRenderer.h"
#include "engine/visual/Models.h"

namespace {

using Engine::IslandTileShape;
using Engine::MeshRenderer;
using Engine::Node;
using Engine::Vector3;

struct Bounds {
  Vector3 min{FLT_MAX, FLT_MAX, FLT_MAX};
  Vector3 max{-FLT_MAX, -FLT_MAX, -FLT_MAX};
};

// World bounds of the renderers under `root` whose node name is `part` (any when empty).
Bounds PartBounds(const Node& root, const std::string& part = {}) {
  Bounds b;
  for (const MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>()) {
    if (!part.empty() && r->GetNode().Name() != part) continue;
    const Engine::Mesh& mesh = r->DrawnMesh();
    for (const Vector3& v : mesh.vertices) {
      const Vector3 w = r->GetNode().TransformPoint(v);
      b.min = Vector3::Min(b.min, w);
      b.max = Vector3::Max(b.max, w);
    }
  }
  return b;
}

class ModelsTest : public VisualTesting::VisualSceneFixture {};

TEST_F(ModelsTest, TilesHaveGroundAtZeroOnTheLandSidesAndSinkUnderWaterOnTheirWaterSides) {
  struct Case {
    IslandTileShape shape;
    bool waterAtMinusX, waterAtMinusZ;
  };
  const Case cases[] = {{IslandTileShape::Full, false, false},
                        {IslandTileShape::Straight, false, true},
                        {IslandTileShape::Corner, true, true}};
  const Engine::IslandTileStyle style;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.shape));
    const Engine::Mesh& mesh = *Engine::Models::IslandTileMesh(c.shape);
    ASSERT_EQ(mesh.colors.size(), mesh.vertices.size());
    const Vector3 low = mesh.BoundsMin(), high = mesh.BoundsMax();
    EXPECT_NEAR(low.x, -1.0f, 1e-4f);
    EXPECT_NEAR(low.z, -1.0f, 1e-4f);
    EXPECT_NEAR(high.x, 1.0f, 1e-4f);
    EXPECT_NEAR(high.z, 1.0f, 1e-4f);
    EXPECT_NEAR(high.y, 0.0f, 1e-4f);  // nothing stands above the walkable ground
    EXPECT_EQ(low.y < style.waterLevel, c.waterAtMinusX || c.waterAtMinusZ);  // beaches go under water
    // The highest point of each cell edge: ground level on land sides, under water on water sides.
    const auto edgeTop = [&](int axis, float at) {
      float top = -100.0f;
      for (const Vector3& v : mesh.vertices)
        if (std::fabs(v[axis] - at) < 1e-4f) top = std::max(top, v.y);
      return top;
    };
    EXPECT_NEAR(edgeTop(0, 1.0f), 0.0f, 1e-4f);  // +X and +Z are always land
    EXPECT_NEAR(edgeTop(2, 1.0f), 0.0f, 1e-4f);
    EXPECT_EQ(edgeTop(0, -1.0f) < style.waterLevel, c.waterAtMinusX);
    EXPECT_EQ(edgeTop(2, -1.0f) < style.waterLevel, c.waterAtMinusZ);
    // Grass is on top: every vertex at ground level is grass.
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
      if (std::fabs(mesh.vertices[i].y) < 1e-4f && mesh.normals[i].y > 0.99f) {
        EXPECT_EQ(mesh.colors[i], style.grass);
      }
    }
  }
  // Tiles of one shape share their mesh.
  Node* a = Engine::Models::IslandTile(IslandTileShape::Corner);
  Node* b = Engine::Models::IslandTile(IslandTileShape::Corner);
  EXPECT_EQ(a->GetComponent<MeshRenderer>()->mesh, b->GetComponent<MeshRenderer>()->mesh);
}

TEST_F(ModelsTest, TheCharacterStandsOnItsFeetAboutTwoUnitsTall) {
  Node* model = Engine::Models::Character();
  const Bounds b = PartBounds(*model);
  EXPECT_NEAR(b.min.y, 0.0f, 0.02f);
  EXPECT_GT(b.max.y, 1.8f);
  EXPECT_LT(b.max.y, 2.1f);
  // The nose and the tool point ahead (+Z).
  EXPECT_GT(PartBounds(*model, "Torso").max.z, 0.2f);
  EXPECT_GT(PartBounds(*model, "Shovel").max.z, 0.7f);
}

}  // namespace
